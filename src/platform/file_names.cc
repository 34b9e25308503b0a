/*
 * Checks a name's bytes first and its drive letter second, so a name that fails on both reports
 * the byte. A colon is accepted only as part of a leading drive prefix. Each refusal is raised
 * with a code, the name, the action and a reason in words.
 */
#include "platform/file_names.h"

#include "base/error_codes.h"
#include "platform/current_directory.h"

namespace quorval {

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Taking the byte as unsigned keeps values from 0x80 up out of the control range; as negative
// chars they would compare below 0x20.
bool is_forbidden_in_name(unsigned char byte) {
  static constexpr std::string_view kForbidden = "*?\"|+,:;<=>[]";
  return byte < 0x20 || kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

constexpr std::string_view kNoDrives = "a drive letter names no drive on this system";

[[noreturn]] void raise_no_drive(ErrorCode code, std::string_view name, FileOperation operation) {
  raise_error({code, std::string(name), std::string(action_of(operation)), std::string(kNoDrives)});
}

}  // namespace

bool has_drive_prefix(std::string_view name) {
  return name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':';
}

void check_file_name(std::string_view name, FileOperation operation) {
  // Skipping two bytes spares the drive's own colon. In "1:HELLO" there is no drive prefix, so its
  // colon is refused.
  const std::size_t first_checked = has_drive_prefix(name) ? 2 : 0;
  for (std::size_t i = first_checked; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (!is_forbidden_in_name(byte)) continue;
    const std::string what =
        byte < 0x20 ? std::string("a control character") : std::string{'\'', name[i], '\''};
    raise_error({kBadFileName, shown_name(std::string(name)), std::string(action_of(operation)),
                 "a file name may not hold " + what});
  }
  if (first_checked == 2 && !drive_exists(name[0])) {
    // A bare "C:" counts as not rooted.
    const bool rooted = name.size() > 2 && (name[2] == '\\' || name[2] == '/');
    raise_no_drive(rooted ? kPathNotFound : kDeviceUnavailable, name, operation);
  }
}

// Looks at the drive alone; forbidden bytes in the name are not checked here.
void check_directory_drive(std::string_view name) {
  if (has_drive_prefix(name) && !drive_exists(name[0])) {
    raise_no_drive(kPathNotFound, name, FileOperation::kChangeDirectory);
  }
}

}  // namespace quorval
