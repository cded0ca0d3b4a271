// The keys of the stock forms' fields: each field reads its key here, so
// that a field the form passes over (the card's name and unit of a coded
// position, the contractor's name and address of a coded document) is
// passed the way the user came.
#pragma once

// The next key, a move (Up, Down, Enter) remembered.
int ReadFormKey();
// The key that passes a field over: Up after a move up, else Down.
int PassOverKey();
