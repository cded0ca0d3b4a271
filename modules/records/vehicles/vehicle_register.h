// The register of the cars (Q5SAMO): private cars used for the firm's
// business and company cars with their mileage log; two form layouts, the
// kind switch, the active flag and the tabulogram.  Cars are never deleted.
#pragma once

// " Samochody ": the register over the open table.  0.
int VehicleRegister();
// The register run from a car choice list (the caret and the window kept).
// 0.
int OpenVehicleRegisterFromList();
// " Ustaw ": the current car's active flag switched and written at once
// with the history stamp, under the record's lock.  0.
int SwitchVehicleActive();
// F4: the current car's kind switched between private and company and
// written; the message names the new kind.  0.
int SwitchVehicleKind();
