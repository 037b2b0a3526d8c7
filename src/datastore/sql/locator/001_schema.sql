-- Belvorn locator file Orvel-SL.mdb (SQLite 3), schema version 1.
-- One row: "kein Server" for single-user operation, otherwise the directory
-- (without trailing separator) that holds the shared data file Kelm-DB.mdb.
-- Only the first row is read or written.

CREATE TABLE server (
    server  TEXT
);
