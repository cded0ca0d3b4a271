// The pay components of a salary row classified for the ZUS settlement.
#pragma once

// Classifies the current salary component (Q5PESK) into the row's lists
// and the person's row (Q5ZUSS, current).
void ClassifyZusComponent();
