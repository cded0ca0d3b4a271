// Access rights of the logged-in user: one bit per menu item id in the
// environment's rights table (2,000 bytes, most significant bit first).
#pragma once

// Non-zero when right `right` (0 to 15,999) is granted; 0 when it is not or
// the number is outside the table.
int pass_tab_test(int right);
// 1 when the right is granted; otherwise shows the warning "Zabroniony
// dostęp !" and returns 0.
int pass_tab_test_and_inform(int right);
