#pragma once

// Database execution API over the ".edb" table files: connection, table
// readers (SFR) and writers (SFW), maintenance operations run directly or
// under the progress dialog, store folder copy and delete.
// 1 for success, 0 for failure (null, or -1 for a row count) unless stated.

#include "regcore/aecrbs_base.h"
#include "regcore/regcore_export.h"

typedef struct AecrdbDBC AecrdbDBC;  // opaque connection
typedef struct AecrdbSFR AecrdbSFR;  // opaque table reader
typedef struct AecrdbSFW AecrdbSFW;  // opaque table writer

// Operation codes of class 7.
enum {
    AECRDB_OP_INITIALIZE = 7000101,
    AECRDB_OP_BACKUP = 7000201,
    AECRDB_OP_RESTORE = 7000301,
    AECRDB_OP_DELETEDATA = 7000401,
    AECRDB_OP_BACKUPCONNECT = 7000501,
    AECRDB_OP_RESTORECONNECT = 7000601,
};

REGCORE_C_API AecrdbDBC* AecrdbCreateDBC(AecrbsAPC* apc);
REGCORE_C_API int AecrdbDeleteDBC(AecrdbDBC* dbc);
REGCORE_C_API int AecrdbCheckDatabaseDirectory(AecrdbDBC* dbc);
REGCORE_C_API int AecrdbStartDatabase(AecrdbDBC* dbc, int operation);
REGCORE_C_API int AecrdbSetArgByString(AecrdbDBC* dbc, const char* name, const char* value);
REGCORE_C_API int AecrdbSetArgByInteger(AecrdbDBC* dbc, const char* name, int value);
REGCORE_C_API int AecrdbSetArgNull(AecrdbDBC* dbc, const char* name);
REGCORE_C_API int AecrdbResetArgs(AecrdbDBC* dbc);
REGCORE_C_API int AecrdbShareArgs(AecrdbDBC* dbc, AecrbsArgList* list);
REGCORE_C_API int AecrdbSetDatabaseDialog(AecrdbDBC* dbc, int flag);
REGCORE_C_API int AecrdbSetOutFile(AecrdbDBC* dbc, const char* path);
REGCORE_C_API int AecrdbExecuteDatabase(AecrdbDBC* dbc);
REGCORE_C_API int AecrdbEndDatabase(AecrdbDBC* dbc);
REGCORE_C_API int AecrdbAbortDatabase(AecrdbDBC* dbc);

REGCORE_C_API AecrdbSFR* AecrdbCreateSFR(AecrdbDBC* dbc, const char* table);
// The number of rows read, or -1.
REGCORE_C_API int AecrdbReadRecordSFR(AecrdbSFR* reader);
// `out` must hold the longest value of the table + 1 (2048 is always enough).
REGCORE_C_API int AecrdbGetDataSFR(AecrdbSFR* reader, const char* field, int row, char* out);
REGCORE_C_API int AecrdbGetNullSFR(AecrdbSFR* reader, const char* field, int row, int* isNull);
REGCORE_C_API int AecrdbDeleteSFR(AecrdbSFR* reader);

REGCORE_C_API AecrdbSFW* AecrdbCreateSFW(AecrdbDBC* dbc, const char* table);
REGCORE_C_API int AecrdbSetDataSFW(AecrdbSFW* writer, const char* field, const char* value);
REGCORE_C_API int AecrdbSetNullSFW(AecrdbSFW* writer, const char* field);
REGCORE_C_API int AecrdbWriteRecordSFW(AecrdbSFW* writer);
REGCORE_C_API int AecrdbDeleteSFW(AecrdbSFW* writer);

REGCORE_C_API int AecrdbCopyStoreFolder(int flag, int sourceStore, int targetStore);
REGCORE_C_API int AecrdbDeleteStoreFolder(int flag, int store, int kind);
