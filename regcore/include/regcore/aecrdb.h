#pragma once

// Database execution API over the ".edb" table files: a connection, table
// readers (SFR) and writers (SFW), the maintenance operations (initialise,
// back up and restore the database or its connection tables) run directly
// or under the progress dialog, and copying and deleting store folders.
//
// Conventions of every function below:
//  - The result is 1 for success and 0 for failure unless the function says
//    otherwise; functions that return a handle return null for failure.
//  - A null handle or a bad argument gives the failure result and changes
//    nothing.
//  - Handles are owned by the caller from their Create... function until they
//    are passed to the matching Delete... function; strings passed in are
//    copied when they are kept, so the caller's buffers are free again after
//    each call.
//  - Nothing is shown (except the progress dialog of AecrdbExecuteDatabase)
//    and no exception reaches the caller: an internal failure, memory running
//    short included, gives the failure result.
//  - File-system steps of the operations and the store-folder functions are
//    tried up to six times with a pause between tries (500 ms unless a test
//    shortens it), because a virus scanner or an indexer may hold a file.
//  - A symbolic link is never followed out of a tree that is copied or
//    deleted: links to folders are neither copied nor entered, and a deleted
//    tree loses its links as links, never their targets.
//
// The table files are CSV text (aecrbs_csv.h): a header record with the field
// names, then one record per row, every value quoted; a null value is an
// empty unquoted field. The tables "REGMODEL" and "KIVMODEL" lie in the
// installation's system folder, "STORE", "BRANCH", "REGISTER" and "KIV" (the
// core tables) in the database folder (aecrbs_paths.h), each as "<name>.edb".

#include "regcore/aecrbs_base.h"
#include "regcore/regcore_export.h"

typedef struct AecrdbDBC AecrdbDBC;  // opaque connection
typedef struct AecrdbSFR AecrdbSFR;  // opaque table reader
typedef struct AecrdbSFW AecrdbSFW;  // opaque table writer

// Operation codes of class 7 (the maintenance operations).
enum {
    AECRDB_OP_INITIALIZE = 7000101,
    AECRDB_OP_BACKUP = 7000201,
    AECRDB_OP_RESTORE = 7000301,
    AECRDB_OP_DELETEDATA = 7000401,
    AECRDB_OP_BACKUPCONNECT = 7000501,
    AECRDB_OP_RESTORECONNECT = 7000601,
};

// Bytes of an output buffer that holds any value of a table, the terminator
// included: the CSV reader keeps at most 2047 bytes of a field.
enum { AECRDB_VALUE_SIZE = 2048 };

// --- Connection ----------------------------------------------------------------

// A new connection to the database folder the installation names now
// (AecrbsGetTL40DataBasePath; the connection keeps a copy of that path).
// `apc` may be null: the connection then makes and later frees its own APC
// block; a given one stays the caller's. When the database folder exists but
// has no "STORE.edb", the four core tables are copied into it from the
// template folder (never over an existing file); whenever there is no
// "STORE.edb", the database folder missing included, the suite's temporary
// folder is created. Failures of this seeding do not fail the call.
// Null when no database folder can be named or memory runs short.
// Free with AecrdbDeleteDBC.
REGCORE_C_API AecrdbDBC* AecrdbCreateDBC(AecrbsAPC* apc);

// Ends a started operation, closes the core tables and frees the connection
// and everything it owns (not a shared argument list, not a given APC).
// 1; 0 for null.
REGCORE_C_API int AecrdbDeleteDBC(AecrdbDBC* dbc);

// Creates the database folder when it does not exist and initialises it from
// the template (the work of AECRDB_OP_INITIALIZE). 1 only when the folder was
// missing and every step succeeded.
// 0 when the folder already exists: the call then does nothing, and 0 means
// "nothing was created", not that the database is broken. Callers that only
// need the folder to be there treat 0 as success when the folder exists.
// 0 also for a null connection and when the creation or the initialisation
// fails (no template folder, a template that overlaps the database folder,
// a folder that cannot be made); a folder that was made then stays, empty.
REGCORE_C_API int AecrdbCheckDatabaseDirectory(AecrdbDBC* dbc);

// --- Operations ----------------------------------------------------------------
// An operation is started, given its arguments, executed and ended:
//   AecrdbStartDatabase -> AecrdbSetArg... -> AecrdbExecuteDatabase -> AecrdbEndDatabase.
// The backup and restore operations take the backup folder B from the
// argument whose name is the "regcore" text "CRDS_RUL_MSG_BACKUP" (the key
// itself when no language file is loaded). B must be an absolute folder that
// is not the root and does not overlap the database folder; its copy lies in
// B/ecrsbkup, vouched for by the marker B/ecrsbkup.ini, which is written only
// after a complete copy reached the disk.

// Opens the core tables (reads all four files) and prepares `operation` (one of the
// AECRDB_OP_ codes) with an empty argument list of its own and the dialog
// flag off. 0 when the connection is null or already started, for an
// unknown code, and when a core table is missing or cannot be read as a file
// (a folder in its place, a file that cannot be opened, memory running
// short): no operation starts on a broken database.
REGCORE_C_API int AecrdbStartDatabase(AecrdbDBC* dbc, int operation);

// The argument-list functions of aecrbs_base.h on the operation's list,
// with their results. 0 when the connection is null or not started.
REGCORE_C_API int AecrdbSetArgByString(AecrdbDBC* dbc, const char* name, const char* value);
REGCORE_C_API int AecrdbSetArgByInteger(AecrdbDBC* dbc, const char* name, int value);
REGCORE_C_API int AecrdbSetArgNull(AecrdbDBC* dbc, const char* name);
REGCORE_C_API int AecrdbResetArgs(AecrdbDBC* dbc);

// Frees the operation's own argument list and uses `list` instead. The
// caller keeps owning `list` and must keep it alive until the operation
// ends; it is not freed by the connection. 0 when the connection is null or
// not started or `list` is null.
REGCORE_C_API int AecrdbShareArgs(AecrdbDBC* dbc, AecrbsArgList* list);

// `flag` 1 makes AecrdbExecuteDatabase run the work through the progress
// runner (ProgressRunner.h): under the progress dialog (aecrui.h) when the
// process has a QApplication, else without a window; any other value runs
// it directly. 0 when not started.
REGCORE_C_API int AecrdbSetDatabaseDialog(AecrdbDBC* dbc, int flag);

// Accepts an output file path for the operation. No operation writes one,
// so the path is neither used nor kept. 1 when started, else 0.
REGCORE_C_API int AecrdbSetOutFile(AecrdbDBC* dbc, const char* path);

// Runs the prepared operation and returns its result: 1 when its work
// succeeded, 0 when not started, for AECRDB_OP_DELETEDATA (which has no
// work) and when the work failed. With the dialog flag the work runs through
// the progress runner (title "CRDS_RUL_MSG_DATABASE", the operation's message)
// and its result is returned the same way. The work of each operation:
//  - AECRDB_OP_INITIALIZE: the database folder's contents are replaced by a
//    copy of the template folder, and the suite's temporary folder is made.
//    The old contents are set aside inside the folder first and deleted
//    only once the copy is complete; a failure puts them back, so the
//    database is never left emptied. A database folder that is a link to a
//    folder elsewhere is refilled there; the link stays. 0 without a
//    template folder, when it overlaps the database folder, or when a step
//    fails (the database then as it was).
//  - AECRDB_OP_BACKUP: the database tree is copied into a new hidden folder
//    of B, flushed to disk, and then takes the place of B/ecrsbkup; the old
//    copy is deleted after, and the marker says "SYSTEMBACKUP", "0200" and
//    the time. A backup that fails before the swap leaves the old backup and
//    its marker valid; after the swap a failure leaves no marker. B is made
//    when missing. 0 when B is not given or unusable, when B/ecrsbkup is a
//    link, or when a step fails.
//  - AECRDB_OP_RESTORE: B/ecrsbkup must exist with a marker that reads
//    exactly "SYSTEMBACKUP" and "0200". The database is replaced by the
//    template with the backup copied over it, staged like an initialise and
//    then given normal attributes. A restore that fails part way leaves the
//    database as it was before the restore (neither the template nor a
//    mixture). 0 for a missing or other backup, or when a step fails.
//  - AECRDB_OP_BACKUPCONNECT: as AECRDB_OP_BACKUP with only "REGISTER.edb"
//    and "STORE.edb"; the marker says "CONNECTBACKUP".
//  - AECRDB_OP_RESTORECONNECT: the marker must read "CONNECTBACKUP" and
//    "0200" and both tables must be in B/ecrsbkup before either is copied
//    over the database's (each replaced in one step); then the database
//    folder is given normal attributes.
REGCORE_C_API int AecrdbExecuteDatabase(AecrdbDBC* dbc);

// Ends the operation: frees its own argument list (not a shared one), clears
// the code and the dialog flag and closes one level of the core tables.
// 0 when the connection is null or not started.
REGCORE_C_API int AecrdbEndDatabase(AecrdbDBC* dbc);

// The same without a result of its own: 1 also when nothing was started;
// 0 only for null.
REGCORE_C_API int AecrdbAbortDatabase(AecrdbDBC* dbc);

// --- Table readers -------------------------------------------------------------

// A reader for the table of exactly that name (case-sensitive), not yet
// read; nothing is opened yet. Null for an unknown table or when the table's
// folder cannot be named. Free with AecrdbDeleteSFR (also before the
// connection goes; the reader keeps no pointer to it).
REGCORE_C_API AecrdbSFR* AecrdbCreateSFR(AecrdbDBC* dbc, const char* table);

// (Re)reads the whole table file: the field names of the first record (at
// most 64; further columns are dropped), then every row. The number
// of rows (0 for a file with only names), or -1 when the file cannot be
// opened as a file (missing, a folder, unreadable) or memory runs short; the
// reader is then unread.
REGCORE_C_API int AecrdbReadRecordSFR(AecrdbSFR* reader);

// Copies the value of `field` in `row` (from 1) into `out`, which holds
// AECRDB_VALUE_SIZE bytes. An empty output (result 1) when the field is
// unknown, the row is beyond the last or has no such field. 0 for a reader
// not yet read, a null or empty field name, a row below 1 or a null `out`.
REGCORE_C_API int AecrdbGetDataSFR(AecrdbSFR* reader, const char* field, int row, char* out);

// `*isNull` is 0 when `row` has a value for `field` (an empty value counts as
// a value), else 1; the same failures as AecrdbGetDataSFR.
REGCORE_C_API int AecrdbGetNullSFR(AecrdbSFR* reader, const char* field, int row, int* isNull);

// Frees the reader and every value read. 1; 0 for null.
REGCORE_C_API int AecrdbDeleteSFR(AecrdbSFR* reader);

// --- Table writers -------------------------------------------------------------

// A writer for the table of exactly that name: a temporary file in the
// suite's temporary folder ("Aecrdb...edb") with the field-name record
// already written. Null for an unknown table, when the table's folder cannot
// be named or the temporary file cannot be made or written. Free with
// AecrdbDeleteSFW, which puts the rows in place.
REGCORE_C_API AecrdbSFW* AecrdbCreateSFW(AecrdbDBC* dbc, const char* table);

// Sets the pending value of `field` to a copy of `value` (null: the value is
// null). An unknown field name is ignored with 1. 0 for a null writer or
// field, and for a value that the file could not hold: longer than 2047
// bytes, or over 4095 bytes once quoted (the pending value is then as before).
REGCORE_C_API int AecrdbSetDataSFW(AecrdbSFW* writer, const char* field, const char* value);

// Sets the pending value of `field` to null (unknown names are ignored).
// 0 for a null writer or field.
REGCORE_C_API int AecrdbSetNullSFW(AecrdbSFW* writer, const char* field);

// Writes one row of all pending values in definition order and clears them.
// 0 when the row would be longer than 8191 bytes (nothing is written, the
// values stay pending) or the write failed; after a failed write every
// further row fails and AecrdbDeleteSFW keeps the table as it was.
REGCORE_C_API int AecrdbWriteRecordSFW(AecrdbSFW* writer);

// Closes the temporary file, replaces the table file with it in one step
// (a reader sees the old table or the whole new one) and deletes it; frees
// the writer. 1 when the table was replaced; 0 for null, after a failed
// write, or when the replacement failed (the old table then stays).
REGCORE_C_API int AecrdbDeleteSFW(AecrdbSFW* writer);

// --- Store folders -------------------------------------------------------------
// A store's folder is database folder + "S%03d" (store numbers 0 to 999; any
// other number fails). Neither function opens a connection.

// Copies the folder of `sourceStore` over that of `targetStore` (made when
// missing) and gives the copies normal attributes. 0 when `flag` is 0, the
// stores are the same, a number is out of range, the source folder is
// missing or either folder is a link, or a step fails (what was copied stays).
REGCORE_C_API int AecrdbCopyStoreFolder(int flag, int sourceStore, int targetStore);

// Deletes the folder of `store` (`kind` 0), or its register model folder
// "M001" (1) or KIV model folder "O001" (2). The folder is first renamed to
// its name + "_" + "YYYYMMDDhhmmss" (with a counter when that exists), so the
// store never looks half deleted, and the renamed tree is then deleted; links
// inside it are deleted as links. 1 also when the folder does not exist.
// 0 when `flag` is 0, for a bad number or kind, when the folder is a link,
// or when a step fails (after the rename, the renamed folder then stays).
REGCORE_C_API int AecrdbDeleteStoreFolder(int flag, int store, int kind);
