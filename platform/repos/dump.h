// A stable text view of a repository for people and tests.
//
// One block per application in handle order (the order they were made):
//
//   application "KX Converted Application 1" debug
//     executable "C:\CAVO\BIN\KXCONV1.EXE"
//     library "Terminal"
//     udc "C:\OUT\KORVEX.UDC" 120 bytes
//     module "MAIN.PRG" connected "C:\OUT\MAIN.PRG" 456 bytes
//
// The head line carries " library", " debug" and " made" when they hold.
// A module line says "connected" and the file when it has one, then the
// size of its source code, or "no source" before it was imported.
// Names are written as they are, between double quotes; lines end in LF.
#pragma once

#include "platform/repos/repository.h"

#include <string>
#include <vector>

namespace kx::repos {

std::string dumpText(const std::vector<ApplicationView>& applications);

}  // namespace kx::repos
