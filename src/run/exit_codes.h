// Every status a failed run ends with, in one table: the line the trap shows for it and its cause
// as --help lists it. The manual page and the README are checked against the same table.
#pragma once

#include <span>
#include <string_view>

#include "base/error_codes.h"

namespace quorval {

struct ExitCode {
  ErrorCode code;
  std::string_view line;   // the trap's own text; empty for the number line " Error Number N "
  std::string_view cause;  // as --help gives it; empty for a code that no run ends with
};

inline constexpr ExitCode kExitCodes[] = {
    {kIllegalFunctionCall,
     {},
     "a name shorter than three characters, or a screen line over 32,766 bytes"},
    {kOutOfStringSpace, {}, "the texts of the run pass 16 MiB, or a file holds 16 MiB of NULs"},
    {kDeviceTimeout, {}, "a character device did not answer in time"},
    {kOutOfPaper, {}, "a printer out of paper (on Windows)"},
    // The trap keeps this code's line, but no step raises it: the program never opens a file
    // under an empty name.
    {kBadFileNameOrNumber, " Bad File Name", {}},
    {kFileNotFound, " File Not Found", "no QUORVAL.CFG, or no such screen file"},
    {kDeviceIoError, {}, "a device failed for a reason of its own"},
    {kDiskFull, {}, "the disk filled, or a file size limit was reached, while writing"},
    {kInputPastEndOfFile, {}, "QUORVAL.CFG ends before its fourth item"},
    {kBadFileName, {}, "a file name holds a character that no name may hold"},
    {kTooManyFiles, {}, "the RIP file cannot be created: no free file handle or directory entry"},
    {kDeviceUnavailable, " Device Unavailable", "a drive letter, or a device that is not there"},
    {kLockedOrWriteProtected, {}, "a lock or sharing refusal, or a read-only file system"},
    {kDiskNotReady, " Disk Not Ready", "no medium in the drive, or a disk that did not answer"},
    {kDiskMediaError, {}, "a medium of a type the drive does not know"},
    {kPathFileAccessError, {}, "access denied, or a read or write error on a disk"},
    {kPathNotFound, " Path Not Found", "a directory that does not exist"},
};

// The trap's own text for the code, or empty when the code is shown by its number.
constexpr std::string_view trap_line(ErrorCode code) {
  for (const ExitCode& exit_code : kExitCodes) {
    if (exit_code.code == code) return exit_code.line;
  }
  return {};
}

}  // namespace quorval
