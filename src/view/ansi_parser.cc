#include "view/ansi_parser.h"

namespace quorval::view {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;

void begin_sequence(AnsiParser& p) {
  p.state = AnsiParser::State::kSequence;
  p.sequence = {};
  p.foreign = false;
}

AnsiAction sequence_byte(AnsiParser& p, unsigned char byte, AnsiSequence& finished) {
  AnsiSequence& s = p.sequence;
  if (byte >= '0' && byte <= '9') {
    if (s.count == 0) s.count = 1;
    if (s.count <= kAnsiParameterCount) {
      int& value = s.parameters[s.count - 1];
      value = value * 10 + (byte - '0');
      if (value > kAnsiParameterLimit) value = kAnsiParameterLimit;
    }
    return AnsiAction::kNone;
  }
  if (byte == ';' || byte == ':') {
    if (s.count == 0) s.count = 1;
    if (s.count <= kAnsiParameterCount) ++s.count;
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
  if (byte >= 0x40 && byte <= 0x7E) {
    s.final = byte;
    if (s.count > kAnsiParameterCount) s.count = kAnsiParameterCount;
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

int ansi_parameter(const AnsiSequence& s, int i, int fallback) {
  if (i >= s.count || s.parameters[i] == 0) return fallback;
  return s.parameters[i];
}

}  // namespace quorval::view
