#include "text_window/ansi_parser.h"

namespace quorval {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;

void begin_sequence(AnsiParser& p) {
  p.state = AnsiParser::State::kSequence;
  p.sequence = {};
  p.foreign = false;
}

bool is_digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }
bool is_separator(unsigned char byte) { return byte == ';' || byte == ':'; }
bool is_final(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// A digit or a separator of the parameters, read byte by byte and at once alike.
void add_parameter_byte(AnsiSequence& s, unsigned char byte) {
  if (s.count == 0) s.count = 1;
  if (is_separator(byte)) {
    if (s.count <= kAnsiParameterCount) ++s.count;
    return;
  }
  if (s.count <= kAnsiParameterCount) {
    int& value = s.parameters[s.count - 1];
    value = value * 10 + (byte - '0');
    if (value > kAnsiParameterLimit) value = kAnsiParameterLimit;
  }
}

void end_sequence(AnsiSequence& s, unsigned char final) {
  s.final = final;
  if (s.count > kAnsiParameterCount) s.count = kAnsiParameterCount;
}

AnsiAction sequence_byte(AnsiParser& p, unsigned char byte, AnsiSequence& finished) {
  AnsiSequence& s = p.sequence;
  if (is_digit(byte) || is_separator(byte)) {
    add_parameter_byte(s, byte);
    return AnsiAction::kNone;
  }
  // "ESC [ !" with or without a number queries or switches the terminal's RIPscrip: it ends
  // there and shows nothing.
  if (byte == '!') {
    p.state = AnsiParser::State::kGround;
    return AnsiAction::kNone;
  }
  if ((byte >= '<' && byte <= '?') || (byte >= 0x20 && byte <= 0x2F)) {
    p.foreign = true;
    return AnsiAction::kNone;
  }
  p.state = AnsiParser::State::kGround;
  if (is_final(byte)) {
    end_sequence(s, byte);
    if (p.foreign) return AnsiAction::kNone;
    finished = s;
    return AnsiAction::kSequence;
  }
  // Neither a parameter nor a final byte: the sequence is broken off and the byte shown.
  return AnsiAction::kByte;
}

}  // namespace

AnsiAction ansi_step(AnsiParser& p, unsigned char byte, AnsiSequence& sequence) {
  using State = AnsiParser::State;
  if (byte == kEscape) {
    p.state = State::kEscape;
    return AnsiAction::kNone;
  }
  if (p.state != State::kGround && (byte == kCancel || byte == kSubstitute)) {
    p.state = State::kGround;
    return AnsiAction::kNone;
  }
  // Control bytes inside a sequence take effect where they stand, as on a terminal.
  if (p.state == State::kGround || byte < 0x20) return AnsiAction::kByte;
  switch (p.state) {
    case State::kEscape:
      if (byte == '[') {
        begin_sequence(p);
      } else {
        p.state = byte <= 0x2F ? State::kEscapeIgnore : State::kGround;
      }
      return AnsiAction::kNone;
    case State::kEscapeIgnore:
      if (byte >= 0x30) p.state = State::kGround;
      return AnsiAction::kNone;
    case State::kSequence:
      return sequence_byte(p, byte, sequence);
    case State::kGround:
      break;
  }
  return AnsiAction::kByte;
}

void read_plain_sequence(std::string_view sequence, AnsiSequence& read) {
  read = {};
  for (std::size_t at = 2; at + 1 < sequence.size(); ++at) {
    add_parameter_byte(read, static_cast<unsigned char>(sequence[at]));
  }
  end_sequence(read, static_cast<unsigned char>(sequence.back()));
}

int ansi_parameter(const AnsiSequence& s, int i, int fallback) {
  if (i >= s.count || s.parameters[i] == 0) return fallback;
  return s.parameters[i];
}

}  // namespace quorval
