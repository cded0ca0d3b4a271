// Rules of typed characters that both field editors follow: the entry
// fields of forms and the controls of dialogs.
#pragma once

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
