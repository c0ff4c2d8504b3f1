/*
 * Binds the model lookup to the table KIVMODEL.
 */
#include "tl40brc/CTL40edbKivModel.h"

CTL40edbKivModel::CTL40edbKivModel() : CTL40edbModelBase("KIVMODEL") {}
