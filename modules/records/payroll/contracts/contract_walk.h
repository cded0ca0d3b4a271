// The walks of the contracts register over its own tables while a contract
// is entered: the form works on the contracts table's record buffer, so a
// walk keeps the buffer, its changed mark, the position and the tag, and
// puts them back at its end.
#pragma once
#include <cstdint>
#include <functional>


// Every live contract of the person (tag of the person and month), with
// its record number and whether it is the record the buffer came from.
// 0, or -1 on a read error.
int WalkPersonContracts(long person, const std::function<void(int32_t record, bool own)>& each);
// Every live salary row of the person (the salaries table, when open). 0 or -1.
int WalkPersonSalaries(long person, const std::function<void()>& each);
