// Rules of typed characters that both field editors follow: the entry
// fields of forms and the controls of dialogs.
#pragma once
#include <cstdint>
#include <string>

// The character an upper-case field keeps of a typed one.  On the terminal
// every capital arrives with Shift and Shift cannot be told from Caps Lock,
// so the field's upper-casing alone applies: a capital stays a capital.
int UpperFieldCharacter(int c);

// A decimal separator typed into a number field without decimals is refused,
// and so are the digits typed right after it (its fraction): "250,5" leaves
// 250 in the field, never 2505.  Any other key ends the fraction.
class WholeNumberTyping {
 public:
  // True when the typed character `c` is to be refused.
  bool Refuses(int c);
  void Reset() { fraction_ = false; }

 private:
  bool fraction_ = false;
};

// The box of an illegal date for a date typed longer than its field's
// picture holds ("14051944" into DD-MM/YY): such a date is refused whole,
// never read in part.
int RefuseDateNotFitting(const char* typed, const char* picture);

// A date typed in part is refused whole rather than read as another date:
// its year typed short ("15-03-85" into DD-MM-CCYY, which the picture would
// read as the year 8501, or as 8524 over the digits of an earlier 2024), a
// blank among its year digits, or its day or month left blank.  The field
// editors note the positions typed since the field was entered: a year whose
// first digit was typed must be typed to its last one (typing only the last
// digits of a shown year changes just those).  Digits typed past the end of
// the field ("14051944" into DD-MM/YY) are kept aside: such a date does not
// fit its picture and is refused whole when the field is left, so that the
// box is not closed by the next digit typed and the typed text stays.
class DateTyping {
 public:
  void Start() {
    typed_ = 0;
    overflow_.clear();
  }
  void Typed(int pos) {
    if (pos >= 0 && pos < 64) typed_ |= uint64_t{1} << pos;
  }
  // A digit typed past the end of the field.
  void Overflow(int c) {
    if (overflow_.size() < 16) overflow_ += static_cast<char>(c);
  }
  // An editing key: the digits past the end are given up.
  void EndOverflow() { overflow_.clear(); }
  // True when `text` (the first `length` characters of the field, laid out
  // in `picture`) holds a date typed in part; a blank date is not.
  bool InPart(const char* text, int length, const char* picture) const;
  // True when the text typed is not a whole date of its picture: typed in
  // part or past the end of the field.
  bool NotWhole(const char* text, int length, const char* picture) const {
    return !overflow_.empty() || InPart(text, length, picture);
  }
  // The box of an illegal date for such a date, with all that was typed
  // and the field's picture.
  void Refuse(const char* text, int length, const char* picture) const;

 private:
  bool WasTyped(int pos) const { return pos < 64 && (typed_ >> pos & 1) != 0; }
  uint64_t typed_ = 0;
  std::string overflow_;
};

// The box of an illegal date for a date typed in part, with the text typed
// and the field's picture.
int RefuseDateTypedInPart(const char* typed, const char* picture);
