#include <windows.h>

#include <cstring>

#include "platform/file_identity.h"

namespace quorval {

namespace {

// The volume's serial number and the file's 128-bit number on it, which ReFS needs whole.
bool identity_of(HANDLE handle, FileIdentity& identity) {
  FILE_ID_INFO information{};
  if (GetFileInformationByHandleEx(handle, FileIdInfo, &information, sizeof information) == 0) {
    return false;
  }
  const unsigned char* number = information.FileId.Identifier;
  identity.device = information.VolumeSerialNumber;
  std::memcpy(&identity.number, number, sizeof identity.number);
  std::memcpy(&identity.number_high, number + sizeof identity.number, sizeof identity.number_high);
  return true;
}

}  // namespace

bool file_identity(const std::string& name, FileIdentity& identity) {
  // No access asked for, so that a file another program holds open still tells its identity;
  // backup semantics open a folder too.
  const HANDLE handle =
      CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = identity_of(handle, identity);
  CloseHandle(handle);
  return known;
}

bool standard_input_file_identity(FileIdentity& identity) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == INVALID_HANDLE_VALUE || input == nullptr || GetFileType(input) != FILE_TYPE_DISK) {
    return false;
  }
  FILE_STANDARD_INFO standard{};
  if (GetFileInformationByHandleEx(input, FileStandardInfo, &standard, sizeof standard) == 0 ||
      standard.Directory) {
    return false;
  }
  return identity_of(input, identity);
}

bool same_file(const FileIdentity& first, const FileIdentity& second) {
  return first.number == second.number && first.number_high == second.number_high &&
         (first.device == second.device || first.device == 0 || second.device == 0);
}

}  // namespace quorval
