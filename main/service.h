// The database service: every table of the current firm and working year
// and every common table opened once in the rebuild mode (a table whose
// structure differs from its definition is converted, its multiple-tag index
// rebuilt; a missing table is passed over, never created) and closed again.
#pragma once

// With `firmTables` the firm's and the working year's tables, with
// `commonTables` the common ones.  A table that fails is reported by the
// engine or its opener at once and the service goes on; it ends with
// "Serwis zakończony poprawnie." or, when any table failed, "Serwis
// zakończony błędnie.".  Returns 0.
int TableService(int workingYear, int firmTables, int commonTables);
