-- Initial contents of a new Belvorn data file.
-- The first user is added by the program itself (its password is stored hashed).

-- The settings row. Page layout, list layout and start tabs carry the values of
-- the settings window's "Standard" button, everything else German defaults for a
-- fictitious company that the user replaces in the settings window.
INSERT INTO optionen (
    o_währung, o_rabatt_l, o_rabatt_m, o_plusknr,
    o_extrnr_jn, o_extknr_jn, o_dm_euro, o_euro_jn,
    o_anz_r, o_rand_o_r, o_rand_o_r2, o_zeilen_kopf_az, o_zeilen_an_re, o_fussz, o_rand_l_r,
    o_anschrift2_jn, o_leerzeile_jn,
    o_rand_o_l, o_rand_l_l, o_anz_l,
    o_start_tab, o_startkunde_tab,
    o_firmenkopf1, o_firmenkopf2, o_firmenkopf3, o_firmenkopf4, o_firmenkopf5, o_firmenkopf6,
    o_kopf_jn, o_kopf2_jn, o_anschriftenzeile, o_anschriftenzeile_jn,
    o_kopfzeile_angebot, o_kopfzeile_angebot_jn,
    o_kopfzeile_auftrag, o_kopfzeile_auftrag_jn,
    o_kopfzeile_rechnung, o_kopfzeile_rechnung_jn,
    o_kz1_mahn1, o_kz2_mahn1, o_kz_mahn1_jn, o_text_mahn1,
    o_kz1_mahn2, o_kz2_mahn2, o_kz_mahn2_jn, o_text_mahn2,
    o_grafik_datei, o_grafik_jn, o_grafik2_jn, o_grafik_x, o_grafik_y, o_grafik_b, o_grafik_h,
    o_schluss_angebot, o_schluss_angebot_jn,
    o_schluss_auftrag, o_schluss_auftrag_jn,
    o_schluss_rechnung, o_schluss_rechnung_jn,
    o_fusszeile1, o_fusszeile2, o_fusszeile_jn
) VALUES (
    'EUR', 0, 0, 0,
    0, 0, 1, 0,
    58, 0, 3, 3, 3, 63, 5,
    0, 0,
    3, 3, 55,
    0, 0,
    'Musterfirma GmbH',
    'Musterstraße 1',
    '12345 Musterstadt',
    'Telefon 01234 567890',
    'E-Mail info@musterfirma.de',
    'www.musterfirma.de',
    1, 0, 'Musterfirma GmbH, Musterstraße 1, 12345 Musterstadt', 1,
    'Wir danken für Ihre Anfrage und bieten Ihnen wie folgt an:', 1,
    'Wir danken für Ihren Auftrag, den wir wie folgt bestätigen:', 1,
    'Für unsere Lieferungen und Leistungen berechnen wir Ihnen:', 1,
    'Sicher haben Sie übersehen, die folgende Rechnung zu begleichen.',
    'Bitte überweisen Sie den offenen Betrag innerhalb der nächsten 7 Tage.',
    1, 'Zahlungserinnerung',
    'Leider ist zu der folgenden Rechnung noch kein Zahlungseingang erfolgt.',
    'Bitte begleichen Sie den offenen Betrag umgehend.',
    1, '2. Mahnung',
    '', 0, 0, 380, 20, 160, 80,
    'Wir würden uns über Ihren Auftrag freuen.' || char(10) || 'Mit freundlichen Grüßen', 1,
    'Vielen Dank für Ihr Vertrauen.' || char(10) || 'Mit freundlichen Grüßen', 1,
    'Vielen Dank für Ihren Auftrag.' || char(10) || 'Mit freundlichen Grüßen', 1,
    'Musterfirma GmbH - Geschäftsführer: Max Mustermann - Amtsgericht Musterstadt HRB 12345',
    'Musterbank - IBAN DE00 1234 5678 9012 3456 78 - BIC MUSTDEXXXXX - USt-IdNr. DE123456789',
    1
);

-- VAT classes of Germany: standard rate (19 % since 01.01.2007, 16 % before),
-- reduced rate and tax-free.
INSERT INTO aw_mwst (mw_nr, mw_bezeichnung, mw_satz, mw_satz_ab, mw_satz_alt) VALUES
    (1, 'Regelsatz',       19, '01.01.2007', 16),
    (2, 'ermäßigter Satz',  7, '01.01.1900',  7),
    (3, 'steuerfrei',       0, '01.01.1900',  0);

-- Product groups.
INSERT INTO aw_wg (wg_nr, wg_bezeichnung) VALUES
    (1, 'Allgemein'),
    (2, 'Material'),
    (3, 'Ersatzteile'),
    (4, 'Arbeitsleistung'),
    (5, 'Fremdleistung'),
    (6, 'Fahrtkosten'),
    (7, 'Sonstiges');

-- The eight quick-access notes.
INSERT INTO hot (hot_nummer, hot_button, hot1, hot2) VALUES
    (1, 'Telefonnummern', 'Wichtige Telefonnummern', ''),
    (2, 'Bankverbindung', 'Bankverbindung', ''),
    (3, 'Öffnungszeiten', 'Öffnungszeiten', ''),
    (4, 'Lieferanten', 'Lieferanten', ''),
    (5, 'Urlaub', 'Urlaubsplanung', ''),
    (6, 'Ideen', 'Ideen', ''),
    (7, 'Einkauf', 'Einkaufsliste', ''),
    (8, 'Sonstiges', 'Sonstiges', '');

-- Choice lists of the address editor.
INSERT INTO aw_anrede (anrede) VALUES
    ('Herr'), ('Frau'), ('Firma'), ('Familie');

INSERT INTO aw_titel (titel) VALUES
    ('Dr.'), ('Prof.'), ('Prof. Dr.'), ('Dipl.-Ing.');

INSERT INTO aw_briefanrede (briefanrede) VALUES
    ('Sehr geehrter Herr'), ('Sehr geehrte Frau'), ('Sehr geehrte Damen und Herren');

INSERT INTO aw_land (land) VALUES
    ('Deutschland'), ('Österreich'), ('Schweiz');

INSERT INTO aw_zahlweise (zahlweise) VALUES
    ('Überweisung'), ('Bar'), ('Lastschrift');

INSERT INTO aw_zahlungstext (zahlungstext) VALUES
    ('Zahlbar innerhalb von 14 Tagen ohne Abzug.'),
    ('Zahlbar sofort nach Erhalt der Rechnung ohne Abzug.'),
    ('Zahlbar innerhalb von 8 Tagen mit 2 % Skonto oder in 30 Tagen ohne Abzug.'),
    ('Der Betrag wurde bar bezahlt.');

INSERT INTO aw_kundenart (kundenart) VALUES
    ('Privatkunde'), ('Geschäftskunde'), ('Öffentliche Hand');

INSERT INTO aw_kundengruppe (stichwort) VALUES
    ('Interessent'), ('Kunde'), ('Stammkunde'), ('Lieferant'), ('Partner');

INSERT INTO aw_kategorie (kategorie) VALUES
    ('A-Kunde'), ('B-Kunde'), ('C-Kunde');

INSERT INTO aw_position (position) VALUES
    ('Inhaber'), ('Geschäftsführer'), ('Abteilungsleiter'), ('Sachbearbeiter'), ('Assistenz');

INSERT INTO aw_abteilung (abteilung) VALUES
    ('Geschäftsleitung'), ('Einkauf'), ('Vertrieb'), ('Buchhaltung'), ('Technik');

-- Appointment keywords.
INSERT INTO aw_termin (terminstichwort) VALUES
    ('Besprechung'), ('Kundentermin'), ('Anruf'), ('Angebot nachfassen'), ('Wartung'), ('Urlaub');

-- Units of articles and services.
INSERT INTO aw_mengeneinheit (mengeneinheit) VALUES
    ('Stück'), ('Std.'), ('pauschal'), ('m'), ('m²'), ('m³'), ('kg'), ('l'), ('Tag'), ('Satz');

-- Document kinds.
INSERT INTO aw_rechnungsart (rechnungsart) VALUES
    ('Rechnung'), ('Angebot'), ('Auftrag');
