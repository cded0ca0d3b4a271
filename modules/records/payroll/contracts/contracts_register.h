// The register of the civil-law contracts of the working year (Q5UMOW):
// the list with its panel and entry form, the new-contract popup, copying,
// the change of the type, the running advance difference of a person, the
// subject dictionary (Q5UMPR) and the list's filter.
#pragma once
#include <cstdint>

// The filter of the list: each item has a current and a pending copy (the
// filter window edits the pending one).
struct ContractFilterItems {
  bool personOn, monthOn, kindOn, taxationOn;
  long person;
  char surname[31], firstName[16];
  int month;
  int kind;      // 1 zlecenia, 2 o dzieło
  int taxation;  // 1 scale, 2 flat-rate, 3 foreign persons
};
struct ContractFilterState {
  ContractFilterItems current, pending;
  bool noFilter;
};
ContractFilterState& ContractFilter();

// The texts of the choices: "1. zlecenia-dochodowy" ..., "1. działalność
// artystyczna, ..." ..., "1. gotówką", "2. przelewem"; an empty text out
// of range.
const char* ContractTypeText(int type);
const char* ContractTitleText(int title);
const char* ContractPaymentText(int payment);

// The register; 0.
int ContractsBrowse();
// The form's page: 350 for title 9, else 198.
int ContractFormPage();

// The list's filter (45 keep, 40 skip): positions the person's card and
// tax office for the record first.
int ContractListFilter(intptr_t unused);

// Ctrl+C: a copy of the pointed contract a month later, under the table's
// lock; 0 when a copy was appended, else -1.
int CopyContract();
// Ctrl+F9: the type chosen and the contract recomputed by the rules of its
// new type; 0 when changed, else -1.
int ChangeContractType();
// The running sum of POD - NPO of the person's contracts in bill-date order
// into their SZU, under the table's lock; 0 or -1.
int RecalculateAdvanceDifferences(long person);

// The subject dictionary: its register, and the pick of a subject into
// PR1 (the edit buffer `buffer`, may be null) and PR2-PR6.  -1 when the
// dictionary cannot be opened, 1 when a subject was chosen, else 0.
int ContractSubjectsBrowse();
int PickContractSubject(char* buffer);
