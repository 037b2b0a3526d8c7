-- Belvorn serial-letter file Abfrage-DB.mdb (SQLite 3), schema version 1.
--
-- abfrage holds copies of address rows picked by a serial-letter query. Word
-- processors use the file as a mail-merge data source. Its columns are those of
-- adressen in the data file, in the same order and with the same types, so that
-- rows are copied with "INSERT INTO ... SELECT * FROM adressen". Keep both
-- definitions in step. The table has no key: an address picked again by an
-- added query stands twice. Stamps are TEXT "yyyy-MM-ddTHH:mm:ss", dates TEXT
-- "dd.mm.yyyy". ad_abfragesperre is INTEGER 0/1.

CREATE TABLE abfrage (
    ad_nummer             INTEGER,  -- copied, not a key: a row may stand twice
    ad_knralt             TEXT,     -- external customer number, 10
    ad_name1              TEXT,     -- 50, required by the editor
    ad_name2              TEXT,     -- 50
    ad_name3              TEXT,     -- 50
    ad_vorname            TEXT,     -- 50
    ad_anrede             TEXT,     -- 35
    ad_titel              TEXT,     -- 35
    ad_strasse            TEXT,
    ad_plz                TEXT,     -- 5
    ad_ort                TEXT,     -- 50
    ad_pfplz              TEXT,     -- 10
    ad_postfach           TEXT,     -- 10
    ad_land               TEXT,
    ad_kundengruppe       TEXT,     -- 35
    ad_kategorie          TEXT,     -- 35
    ad_kundenart          TEXT,     -- 35
    ad_geburt             TEXT,     -- "dd.mm.yyyy" or empty
    ad_geschlecht         TEXT,     -- normally "weiblich" / "männlich"
    ad_briefanrede        TEXT,     -- 35
    ad_ansprech           TEXT,     -- 50
    ad_ansprechdurchwahl  TEXT,     -- 50
    ad_position           TEXT,     -- 35
    ad_abteilung          TEXT,     -- 35
    ad_telefon1           TEXT,     -- 50
    ad_telefon2           TEXT,     -- 50
    ad_direkt             TEXT,     -- 50
    ad_privat             TEXT,     -- 50
    ad_mobil              TEXT,     -- 50
    ad_fax                TEXT,     -- 50
    ad_email              TEXT,     -- 50
    ad_internet           TEXT,     -- 150
    ad_konto1             TEXT,     -- 15
    ad_blz1               TEXT,     -- 8
    ad_bank1              TEXT,     -- 50
    ad_konto2             TEXT,     -- 15
    ad_blz2               TEXT,     -- 8
    ad_bank2              TEXT,     -- 50
    ad_zahlungsziel       TEXT,     -- days as typed, 2
    ad_zahlweise          TEXT,     -- 35
    ad_zahlungstext       TEXT,     -- 78
    ad_memo               TEXT,     -- long note, 64000
    ad_memo_jn            TEXT,     -- "Ja" or empty
    ad_abfragesperre      INTEGER DEFAULT 0,  -- 1 = excluded from serial-letter queries
    ad_firma_privat       TEXT,     -- "F" / "P"
    ad_password           TEXT,     -- owner key or "firma"
    ad_erfasst            TEXT,
    ad_geaendert          TEXT,
    ad_name               TEXT,     -- login name of the last saver
    ad_bemerkung          TEXT
);

-- list order of the query tab
CREATE INDEX idx_abfrage_name1_ort ON abfrage (ad_name1, ad_ort);
