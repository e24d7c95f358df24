/*
   STOCK.CH - everything the stock programs need, in one include.
*/
#include "CONFIG.CH"
#include "SCREEN.CH"
#include "FIELDS.CH"
