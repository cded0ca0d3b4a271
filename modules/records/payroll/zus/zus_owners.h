// The owners' own monthly ZUS records joined into the employees' settlement.
#pragma once

// The owners' monthly records of the report month (number 1, settled
// with the employees) joined as person rows with their periods; 0, -1 when
// a table cannot be opened, or a negative engine status.
int JoinOwnerContributions();
