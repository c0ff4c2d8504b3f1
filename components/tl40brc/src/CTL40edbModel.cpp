/*
 * Binds the model lookup to the table REGMODEL.
 */
#include "tl40brc/CTL40edbModel.h"

CTL40edbModel::CTL40edbModel() : CTL40edbModelBase("REGMODEL") {}
