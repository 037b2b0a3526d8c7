-- Belvorn serial-letter file Abfrage-DB.mdb (SQLite 3), schema version 1.
--
-- abfrage holds copies of address rows picked by a serial-letter query. Word
-- processors use the file as a mail-merge data source. Its columns are those of
-- adressen in the data file, in the same order and with the same types; both
-- tables are created from one definition in code (TableDefinitions) before this
-- script runs. The table has no key: an address picked again by an added query
-- stands twice. Stamps are TEXT "yyyy-MM-ddTHH:mm:ss", dates TEXT "dd.mm.yyyy".
-- ad_abfragesperre is INTEGER 0/1.

-- list order of the query tab
CREATE INDEX idx_abfrage_name1_ort ON abfrage (ad_name1, ad_ort);
