-- Belvorn data file Kelm-DB.mdb (SQLite 3), schema version 1.
--
-- Storage conventions:
--   * Dates are TEXT "dd.mm.yyyy", times TEXT "hh:mm".
--   * Created / changed stamps (*_erfasst, *_geaendert, also r_erfasst / r_geaendert
--     of the document lines) are date-and-time values stored as TEXT in ISO form
--     "yyyy-MM-ddTHH:mm:ss".
--   * Yes/no words ("Ja", "F"/"P", "ja") are TEXT. True/false flags (the *_jn columns
--     of optionen, ad_abfragesperre) are INTEGER 0/1.
--   * Money, quantities, rates and percentages are REAL.
--   * Counters are INTEGER PRIMARY KEY AUTOINCREMENT. Document numbers (r_nr,
--     z1r_nr) are plain INTEGERs taken by the program as largest + 1.
--   * Text lengths in comments are entry limits of the windows. The database does
--     not enforce them.
--   * No custom collation or function appears here: the case-blind German
--     collation and the date functions are registered on each connection and used
--     in queries only.

------------------------------------------------------------------------------
-- Addresses and their choice lists
------------------------------------------------------------------------------

-- Customers and contacts, private (ad_password = owner key) or of the firm ("firma"): the table adressen is
-- created from its definition in code (TableDefinitions) before this script runs.

-- Postal-code directory.
CREATE TABLE aw_plzort (
    pov_nummer  INTEGER PRIMARY KEY AUTOINCREMENT,
    port        TEXT,   -- town, 35
    plz         TEXT,   -- 5
    pvw         TEXT    -- area code, 10
);

CREATE TABLE aw_strasse      (strasse      TEXT);  -- 35, without house number
CREATE TABLE aw_land         (land         TEXT);  -- 35
CREATE TABLE aw_titel        (titel        TEXT);  -- 35
CREATE TABLE aw_anrede       (anrede       TEXT);  -- 35
CREATE TABLE aw_briefanrede  (briefanrede  TEXT);  -- 35
CREATE TABLE aw_position     (position     TEXT);  -- 35
CREATE TABLE aw_abteilung    (abteilung    TEXT);  -- 35
CREATE TABLE aw_kategorie    (kategorie    TEXT);  -- 35
CREATE TABLE aw_kundengruppe (stichwort    TEXT);  -- 35
CREATE TABLE aw_kundenart    (kundenart    TEXT);  -- 35
CREATE TABLE aw_zahlweise    (zahlweise    TEXT);  -- 35
CREATE TABLE aw_zahlungstext (zahlungstext TEXT);  -- 78

------------------------------------------------------------------------------
-- Documents: heads and lines of quotes, orders and invoices
------------------------------------------------------------------------------

-- The heads (rechnung, angebot, auftrag) and lines (rechzwi1, angzwi1, aufzwi1) of invoices, quotes and
-- orders are created from their one definition in code (TableDefinitions) before this script runs.

-- Document kinds for the document editor's (hidden) choice box.
CREATE TABLE aw_rechnungsart (
    rechnungsart  TEXT   -- 30
);

------------------------------------------------------------------------------
-- Catalogues
------------------------------------------------------------------------------

-- Articles.
CREATE TABLE mat (
    mat_nr        INTEGER PRIMARY KEY AUTOINCREMENT,
    m_bezeich     TEXT,     -- 255
    m_artikelnr   TEXT,     -- 30
    m_lieferant   TEXT,     -- 30
    m_me          TEXT,     -- 10
    m_ep          REAL,     -- unit price
    m_mwst        INTEGER,  -- aw_mwst.mw_nr
    m_wg          INTEGER,  -- aw_wg.wg_nr
    m_erfasst     TEXT,
    m_geaendert   TEXT,
    m_name        TEXT
);

-- Services.
CREATE TABLE leistung (
    l_nr          INTEGER PRIMARY KEY AUTOINCREMENT,
    l_bezeich     TEXT,     -- 255
    l_me          TEXT,     -- 10
    l_ep          REAL,
    l_mwst        INTEGER,
    l_wg          INTEGER,
    l_erfasst     TEXT,
    l_geaendert   TEXT,
    l_name        TEXT
);

-- Text blocks printed before the document lines.
CREATE TABLE vortexte (
    t_nr          INTEGER PRIMARY KEY AUTOINCREMENT,
    t_bezeich     TEXT,     -- 255
    t_erfasst     TEXT,
    t_geaendert   TEXT,
    t_name        TEXT
);

-- Text blocks printed after the document lines.
CREATE TABLE texte (
    t_nr          INTEGER PRIMARY KEY AUTOINCREMENT,
    t_bezeich     TEXT,
    t_erfasst     TEXT,
    t_geaendert   TEXT,
    t_name        TEXT
);

-- Product groups. Numbers must stay below 100.
CREATE TABLE aw_wg (
    wg_nr           INTEGER PRIMARY KEY AUTOINCREMENT,
    wg_bezeichnung  TEXT   -- 25
);

-- VAT classes. Numbers must stay below 100.
CREATE TABLE aw_mwst (
    mw_nr           INTEGER PRIMARY KEY AUTOINCREMENT,
    mw_bezeichnung  TEXT,  -- 25
    mw_satz         REAL,  -- current rate in percent
    mw_satz_ab      TEXT,  -- "dd.mm.yyyy" from which mw_satz applies, "01.01.1900" for always
    mw_satz_alt     REAL   -- rate for lines dated before mw_satz_ab
);

CREATE TABLE aw_mengeneinheit (mengeneinheit TEXT);  -- 10
CREATE TABLE aw_lieferant     (lieferant     TEXT);  -- 30

------------------------------------------------------------------------------
-- Settings: exactly one row
------------------------------------------------------------------------------

CREATE TABLE optionen (
    -- general
    o_währung                 TEXT,               -- currency word, 4
    o_rabatt_l                REAL DEFAULT 0,     -- preset service discount, percent
    o_rabatt_m                REAL DEFAULT 0,     -- preset article discount, percent
    o_plusknr                 INTEGER DEFAULT 0,  -- added to the printed customer number
    o_extrnr_jn               INTEGER DEFAULT 0,  -- use external document numbers
    o_extknr_jn               INTEGER DEFAULT 0,  -- use external customer numbers
    o_dm_euro                 REAL DEFAULT 1,     -- conversion factor of the gross sum
    o_euro_jn                 INTEGER DEFAULT 0,  -- print the converted amount
    -- document page layout (print lines / character columns)
    o_anz_r                   INTEGER,            -- highest line of a document page, >= 32
    o_rand_o_r                INTEGER,            -- top margin, page 1
    o_rand_o_r2               INTEGER,            -- top margin, following pages
    o_zeilen_kopf_az          INTEGER,            -- blank lines header .. sender line
    o_zeilen_an_re            INTEGER,            -- blank lines address .. information block
    o_fussz                   INTEGER,            -- line of the first footer line, >= o_anz_r + 2
    o_rand_l_r                INTEGER,            -- left margin
    o_anschrift2_jn           INTEGER DEFAULT 0,
    o_leerzeile_jn            INTEGER DEFAULT 0,
    -- list page layout
    o_rand_o_l                INTEGER,
    o_rand_l_l                INTEGER,
    o_anz_l                   INTEGER,
    -- start tabs, counted from 0
    o_start_tab               INTEGER DEFAULT 0,
    o_startkunde_tab          INTEGER DEFAULT 0,
    -- company header as text, 78 each
    o_firmenkopf1             TEXT,
    o_firmenkopf2             TEXT,
    o_firmenkopf3             TEXT,
    o_firmenkopf4             TEXT,
    o_firmenkopf5             TEXT,
    o_firmenkopf6             TEXT,
    o_kopf_jn                 INTEGER DEFAULT 0,
    o_kopf2_jn                INTEGER DEFAULT 0,
    o_anschriftenzeile        TEXT,               -- sender line, 78
    o_anschriftenzeile_jn     INTEGER DEFAULT 0,
    -- head texts before the lines, 255 each
    o_kopfzeile_angebot       TEXT,
    o_kopfzeile_angebot_jn    INTEGER DEFAULT 0,
    o_kopfzeile_auftrag       TEXT,
    o_kopfzeile_auftrag_jn    INTEGER DEFAULT 0,
    o_kopfzeile_rechnung      TEXT,
    o_kopfzeile_rechnung_jn   INTEGER DEFAULT 0,
    -- reminders: two short lines (78) and a title (30) each
    o_kz1_mahn1               TEXT,
    o_kz2_mahn1               TEXT,
    o_kz_mahn1_jn             INTEGER DEFAULT 0,
    o_text_mahn1              TEXT,
    o_kz1_mahn2               TEXT,
    o_kz2_mahn2               TEXT,
    o_kz_mahn2_jn             INTEGER DEFAULT 0,
    o_text_mahn2              TEXT,
    -- header graphic, placement in points
    o_grafik_datei            TEXT,
    o_grafik_jn               INTEGER DEFAULT 0,
    o_grafik2_jn              INTEGER DEFAULT 0,
    o_grafik_x                INTEGER,
    o_grafik_y                INTEGER,
    o_grafik_b                INTEGER,
    o_grafik_h                INTEGER,
    -- closing texts
    o_schluss_angebot         TEXT,
    o_schluss_angebot_jn      INTEGER DEFAULT 0,
    o_schluss_auftrag         TEXT,
    o_schluss_auftrag_jn      INTEGER DEFAULT 0,
    o_schluss_rechnung        TEXT,
    o_schluss_rechnung_jn     INTEGER DEFAULT 0,
    -- footer, 96 each
    o_fusszeile1              TEXT,
    o_fusszeile2              TEXT,
    o_fusszeile_jn            INTEGER DEFAULT 0
);

------------------------------------------------------------------------------
-- Organiser
------------------------------------------------------------------------------

-- Appointments, including yearly birthday entries (t1 begins with "Geburtstag von").
CREATE TABLE termine (
    t_nummer     INTEGER PRIMARY KEY AUTOINCREMENT,
    t1           TEXT,              -- keyword
    t2           TEXT,              -- date "dd.mm.yyyy"
    t2_wotag     TEXT,              -- "Mo", "Di", ...
    t3           TEXT,              -- time "hh:mm"
    t4           TEXT,              -- alarm time "hh:mm"
    t5           TEXT,              -- done date or empty
    t6           TEXT,              -- "F" / "P"
    t7           TEXT,              -- alarm date, "01.01.9999" = no alarm
    ta_nummer    INTEGER DEFAULT 0, -- linked adressen.ad_nummer, 0 = none
    t_name       TEXT,              -- owner's login name
    t_password   TEXT,              -- owner key or "firma"
    t_erfasst    TEXT,
    t_geaendert  TEXT,
    t_memo       TEXT,
    t_memo_jn    TEXT
);

-- Appointment keywords offered in the appointment editor.
CREATE TABLE aw_termin (
    terminstichwort  TEXT   -- 80
);

-- Tasks.
CREATE TABLE aufgaben (
    a_nummer     INTEGER PRIMARY KEY AUTOINCREMENT,
    a1           TEXT,   -- task text, 254
    a2           TEXT,   -- set on "dd.mm.yyyy"
    a3           TEXT,   -- done on "dd.mm.yyyy" or empty
    a4           TEXT,   -- "F" / "P"
    a_password   TEXT,
    a_name       TEXT,
    a_erfasst    TEXT,
    a_geaendert  TEXT,
    a_memo       TEXT,
    a_memo_jn    TEXT
);

-- Notes.
CREATE TABLE notizen (
    n_nummer        INTEGER PRIMARY KEY AUTOINCREMENT,
    n_stichwort     TEXT,   -- 80
    n_notiz         TEXT,   -- 255
    n_firma_privat  TEXT,   -- "F" / "P"
    n_password      TEXT,
    n_name          TEXT,
    n_erfasst       TEXT,
    n_geaendert     TEXT,
    n_memo          TEXT,
    n_memo_jn       TEXT
);

-- Phone numbers.
CREATE TABLE tel_firma (
    f_nummer     INTEGER PRIMARY KEY AUTOINCREMENT,
    f1           TEXT,   -- name, 80
    f2           TEXT,   -- number, 30
    f3           TEXT,   -- "F" / "P"
    f_password   TEXT,
    f_name       TEXT,
    f_erfasst    TEXT,
    f_geaendert  TEXT,
    f_memo       TEXT,
    f_memo_jn    TEXT
);

------------------------------------------------------------------------------
-- Users and quick-access notes
------------------------------------------------------------------------------

-- Users. login_password holds a salted password hash, never the password.
CREATE TABLE login (
    login_name      TEXT,   -- 25
    login_password  TEXT
);

-- Internal values of the program itself (such as the salt of the owner keys).
CREATE TABLE app_settings (
    key    TEXT PRIMARY KEY,
    value  TEXT
);

-- The eight quick-access notes of the main window, hot_nummer 1 to 8.
CREATE TABLE hot (
    hot_nummer  INTEGER PRIMARY KEY,
    hot_button  TEXT,   -- button caption, 30, may contain line breaks
    hot1        TEXT,   -- title
    hot2        TEXT    -- text
);

------------------------------------------------------------------------------
-- Indexes
------------------------------------------------------------------------------
-- Text columns are indexed plainly, case-blind sorting and prefix comparison
-- happen in the queries with the collation registered at run time.

-- adressen: owner key, sort and search columns
CREATE INDEX idx_adressen_password      ON adressen (ad_password);
CREATE INDEX idx_adressen_name1_ort     ON adressen (ad_name1, ad_ort);
CREATE INDEX idx_adressen_name2         ON adressen (ad_name2);
CREATE INDEX idx_adressen_name3         ON adressen (ad_name3);
CREATE INDEX idx_adressen_vorname       ON adressen (ad_vorname);
CREATE INDEX idx_adressen_ort           ON adressen (ad_ort);
CREATE INDEX idx_adressen_strasse       ON adressen (ad_strasse);
CREATE INDEX idx_adressen_plz           ON adressen (ad_plz);
CREATE INDEX idx_adressen_telefon1      ON adressen (ad_telefon1);
CREATE INDEX idx_adressen_titel         ON adressen (ad_titel);
CREATE INDEX idx_adressen_abteilung     ON adressen (ad_abteilung);
CREATE INDEX idx_adressen_ansprech      ON adressen (ad_ansprech);
CREATE INDEX idx_adressen_kundengruppe  ON adressen (ad_kundengruppe);
CREATE INDEX idx_adressen_kundenart     ON adressen (ad_kundenart);
CREATE INDEX idx_adressen_kategorie     ON adressen (ad_kategorie);
CREATE INDEX idx_adressen_knralt        ON adressen (ad_knralt);

-- postal-code directory: the three search boxes and the list order
CREATE INDEX idx_aw_plzort_port         ON aw_plzort (port);
CREATE INDEX idx_aw_plzort_plz          ON aw_plzort (plz);
CREATE INDEX idx_aw_plzort_pvw          ON aw_plzort (pvw);

-- document heads: number, customer, external number
CREATE UNIQUE INDEX idx_rechnung_r_nr   ON rechnung (r_nr);
CREATE INDEX idx_rechnung_rk_nr         ON rechnung (rk_nr);
CREATE INDEX idx_rechnung_rechnungs_nr  ON rechnung (rechnungs_nr);
CREATE UNIQUE INDEX idx_angebot_r_nr    ON angebot (r_nr);
CREATE INDEX idx_angebot_rk_nr          ON angebot (rk_nr);
CREATE INDEX idx_angebot_rechnungs_nr   ON angebot (rechnungs_nr);
CREATE UNIQUE INDEX idx_auftrag_r_nr    ON auftrag (r_nr);
CREATE INDEX idx_auftrag_rk_nr          ON auftrag (rk_nr);
CREATE INDEX idx_auftrag_rechnungs_nr   ON auftrag (rechnungs_nr);

-- document lines: the lines of one document in print order (also gives the
-- largest number), and the lines of one customer
CREATE INDEX idx_rechzwi1_doc           ON rechzwi1 (z1r_nr, sort, pos, r_erfasst);
CREATE INDEX idx_rechzwi1_z1k_nr        ON rechzwi1 (z1k_nr);
CREATE INDEX idx_angzwi1_doc            ON angzwi1 (z1r_nr, sort, pos, r_erfasst);
CREATE INDEX idx_angzwi1_z1k_nr         ON angzwi1 (z1k_nr);
CREATE INDEX idx_aufzwi1_doc            ON aufzwi1 (z1r_nr, sort, pos, r_erfasst);
CREATE INDEX idx_aufzwi1_z1k_nr         ON aufzwi1 (z1k_nr);

-- catalogues: sort and search columns, VAT class and product group
CREATE INDEX idx_mat_bezeich            ON mat (m_bezeich);
CREATE INDEX idx_mat_artikelnr          ON mat (m_artikelnr);
CREATE INDEX idx_mat_lieferant          ON mat (m_lieferant);
CREATE INDEX idx_mat_mwst               ON mat (m_mwst);
CREATE INDEX idx_mat_wg                 ON mat (m_wg);
CREATE INDEX idx_leistung_bezeich       ON leistung (l_bezeich);
CREATE INDEX idx_leistung_mwst          ON leistung (l_mwst);
CREATE INDEX idx_leistung_wg            ON leistung (l_wg);
CREATE INDEX idx_vortexte_bezeich       ON vortexte (t_bezeich);
CREATE INDEX idx_texte_bezeich          ON texte (t_bezeich);

-- appointments: owner (alarm check matches name and key), linked address,
-- keyword, alarm time
CREATE INDEX idx_termine_owner          ON termine (t_password, t_name);
CREATE INDEX idx_termine_ta_nummer      ON termine (ta_nummer);
CREATE INDEX idx_termine_t1             ON termine (t1);
CREATE INDEX idx_termine_t4             ON termine (t4);

-- tasks, notes, phone numbers: owner key and sort columns
CREATE INDEX idx_aufgaben_password      ON aufgaben (a_password);
CREATE INDEX idx_aufgaben_a1            ON aufgaben (a1);
CREATE INDEX idx_notizen_password       ON notizen (n_password);
CREATE INDEX idx_notizen_stichwort      ON notizen (n_stichwort, n_notiz);
CREATE INDEX idx_notizen_notiz          ON notizen (n_notiz);
CREATE INDEX idx_tel_firma_password     ON tel_firma (f_password);
CREATE INDEX idx_tel_firma_f1           ON tel_firma (f1, f2);
CREATE INDEX idx_tel_firma_f2           ON tel_firma (f2);

-- users
CREATE INDEX idx_login_name             ON login (login_name);
