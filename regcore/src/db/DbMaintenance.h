#pragma once

// The maintenance operations of class 7: initialise, back up and restore the
// database, back up and restore the connection tables.

#include <string>

struct AecrdbDBC;

namespace regcore::db {

// Runs the work of the connection's prepared operation; 1 or 0.
int runOperation(AecrdbDBC& dbc);

// Creates the database folder and initialises it from the template folder.
bool createAndInitialise(const std::string& databaseFolder);

}  // namespace regcore::db
