#pragma once

// The store selector: a list of the stores of the database that have a
// given model, from which the user picks one.

#include "tl40brc/tl40brc_export.h"

class QWidget;

class TL40BRC_API CSelectStore {
public:
    explicit CSelectStore(QWidget* parent = nullptr) : parent_(parent) {}

    // Shows the stores whose model of `kind` (1 KIV, 0 register) is
    // `modelNo`. `numbers` 1 shows each store's number before its name,
    // `sorted` 1 lists them by number (else in table order), `preselect` 1
    // selects the first row. `*result` is 1 and `*storeNo` the chosen store
    // when the user chose one; 0 when cancelled or the list is empty (then
    // the selector tells the user so). Returns `*result`.
    int SelectStore(int* result, int* storeNo, int modelNo, int numbers, int sorted, int kind,
                    int preselect);
    // Closes the selector if it is still shown.
    void CloseSSBar();

private:
    QWidget* parent_;
};
