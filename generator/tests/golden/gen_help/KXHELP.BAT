@echo off
T:
cd \OUT
HC31 project
T:
cd \PROG
@echo on
