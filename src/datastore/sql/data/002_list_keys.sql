-- Sort keys and day numbers beside the texts and dates the lists order and search by, so every list reads
-- its rows in order from an index. Keys are ICU German collation keys (case-blind) written by the program;
-- the whole step runs in one transaction, so an interrupted run leaves the file as it was.

ALTER TABLE adressen ADD COLUMN ad_name1_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_name2_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_name3_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_vorname_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_ort_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_strasse_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_plz_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_telefon1_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_geschlecht_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_abteilung_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_titel_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_ansprech_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_kundengruppe_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_kundenart_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_kategorie_sk BLOB;
ALTER TABLE adressen ADD COLUMN ad_knralt_sk BLOB;
ALTER TABLE termine ADD COLUMN t1_sk BLOB;
ALTER TABLE termine ADD COLUMN t2_tag INTEGER;
ALTER TABLE termine ADD COLUMN t5_tag INTEGER;
ALTER TABLE aufgaben ADD COLUMN a1_sk BLOB;
ALTER TABLE aufgaben ADD COLUMN a2_tag INTEGER;
ALTER TABLE aufgaben ADD COLUMN a3_tag INTEGER;
ALTER TABLE tel_firma ADD COLUMN f1_sk BLOB;
ALTER TABLE tel_firma ADD COLUMN f2_sk BLOB;
ALTER TABLE notizen ADD COLUMN n_stichwort_sk BLOB;
ALTER TABLE notizen ADD COLUMN n_notiz_sk BLOB;
ALTER TABLE mat ADD COLUMN m_bezeich_sk BLOB;
ALTER TABLE leistung ADD COLUMN l_bezeich_sk BLOB;
ALTER TABLE vortexte ADD COLUMN t_bezeich_sk BLOB;
ALTER TABLE texte ADD COLUMN t_bezeich_sk BLOB;
ALTER TABLE rechnung ADD COLUMN r_datum_tag INTEGER;
ALTER TABLE angebot ADD COLUMN r_datum_tag INTEGER;
ALTER TABLE auftrag ADD COLUMN r_datum_tag INTEGER;

-- Birthdays order by month and day as they stand in the text.
ALTER TABLE adressen ADD COLUMN ad_geburt_mm TEXT GENERATED ALWAYS AS (substr(ad_geburt, 4, 2)) VIRTUAL;
ALTER TABLE adressen ADD COLUMN ad_geburt_tt TEXT GENERATED ALWAYS AS (substr(ad_geburt, 1, 2)) VIRTUAL;

UPDATE adressen SET ad_name1_sk = belvorn_sortkey(ad_name1), ad_name2_sk = belvorn_sortkey(ad_name2), ad_name3_sk = belvorn_sortkey(ad_name3), ad_vorname_sk = belvorn_sortkey(ad_vorname), ad_ort_sk = belvorn_sortkey(ad_ort), ad_strasse_sk = belvorn_sortkey(ad_strasse), ad_plz_sk = belvorn_sortkey(ad_plz), ad_telefon1_sk = belvorn_sortkey(ad_telefon1), ad_geschlecht_sk = belvorn_sortkey(ad_geschlecht), ad_abteilung_sk = belvorn_sortkey(ad_abteilung), ad_titel_sk = belvorn_sortkey(ad_titel), ad_ansprech_sk = belvorn_sortkey(ad_ansprech), ad_kundengruppe_sk = belvorn_sortkey(ad_kundengruppe), ad_kundenart_sk = belvorn_sortkey(ad_kundenart), ad_kategorie_sk = belvorn_sortkey(ad_kategorie), ad_knralt_sk = belvorn_sortkey(ad_knralt);
UPDATE termine SET t1_sk = belvorn_sortkey(t1), t2_tag = belvorn_daynumber(t2), t5_tag = belvorn_daynumber(t5);
UPDATE aufgaben SET a1_sk = belvorn_sortkey(a1), a2_tag = belvorn_daynumber(a2), a3_tag = belvorn_daynumber(a3);
UPDATE tel_firma SET f1_sk = belvorn_sortkey(f1), f2_sk = belvorn_sortkey(f2);
UPDATE notizen SET n_stichwort_sk = belvorn_sortkey(n_stichwort), n_notiz_sk = belvorn_sortkey(n_notiz);
UPDATE mat SET m_bezeich_sk = belvorn_sortkey(m_bezeich);
UPDATE leistung SET l_bezeich_sk = belvorn_sortkey(l_bezeich);
UPDATE vortexte SET t_bezeich_sk = belvorn_sortkey(t_bezeich);
UPDATE texte SET t_bezeich_sk = belvorn_sortkey(t_bezeich);
UPDATE rechnung SET r_datum_tag = belvorn_daynumber(r_datum);
UPDATE angebot SET r_datum_tag = belvorn_daynumber(r_datum);
UPDATE auftrag SET r_datum_tag = belvorn_daynumber(r_datum);
INSERT OR REPLACE INTO app_settings (key, value) VALUES ('sortkey_collator', belvorn_collator_version());


-- Owned lists read the firm's rows and the user's own rows each in key order and merge them.
DROP INDEX idx_adressen_name1_ort;
CREATE INDEX idx_adressen_list_name1     ON adressen (ad_password, ad_name1_sk, ad_ort_sk);
CREATE INDEX idx_adressen_list_name2     ON adressen (ad_password, ad_name2_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_name3     ON adressen (ad_password, ad_name3_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_vorname   ON adressen (ad_password, ad_vorname_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_ort       ON adressen (ad_password, ad_ort_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_strasse   ON adressen (ad_password, ad_strasse_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_plz       ON adressen (ad_password, ad_plz_sk, ad_ort_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_telefon1  ON adressen (ad_password, ad_telefon1_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_geschlecht ON adressen (ad_password, ad_geschlecht_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_abteilung ON adressen (ad_password, ad_abteilung_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_titel     ON adressen (ad_password, ad_titel_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_ansprech  ON adressen (ad_password, ad_ansprech_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_kundengruppe ON adressen (ad_password, ad_kundengruppe_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_kundenart ON adressen (ad_password, ad_kundenart_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_kategorie ON adressen (ad_password, ad_kategorie_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_knralt    ON adressen (ad_password, ad_knralt_sk, ad_name1_sk);
CREATE INDEX idx_adressen_list_geburt    ON adressen (ad_password, ad_geburt_mm, ad_geburt_tt, ad_name1_sk);
DROP INDEX idx_adressen_name2;
DROP INDEX idx_adressen_name3;
DROP INDEX idx_adressen_vorname;
DROP INDEX idx_adressen_ort;
DROP INDEX idx_adressen_strasse;
DROP INDEX idx_adressen_plz;
DROP INDEX idx_adressen_telefon1;
DROP INDEX idx_adressen_titel;
DROP INDEX idx_adressen_abteilung;
DROP INDEX idx_adressen_ansprech;
DROP INDEX idx_adressen_kundengruppe;
DROP INDEX idx_adressen_kundenart;
DROP INDEX idx_adressen_kategorie;

CREATE INDEX idx_termine_list_t2         ON termine (t_password, t2_tag);
CREATE INDEX idx_termine_list_t1         ON termine (t_password, t1_sk, t2_tag);
CREATE INDEX idx_termine_list_t5         ON termine (t_password, t5_tag);
CREATE INDEX idx_aufgaben_list_a1        ON aufgaben (a_password, a1_sk);
CREATE INDEX idx_aufgaben_list_a2        ON aufgaben (a_password, a2_tag, a1_sk);
CREATE INDEX idx_aufgaben_list_a3        ON aufgaben (a_password, a3_tag, a1_sk);
CREATE INDEX idx_tel_firma_list_f1       ON tel_firma (f_password, f1_sk, f2_sk);
CREATE INDEX idx_tel_firma_list_f2       ON tel_firma (f_password, f2_sk, f1_sk);
CREATE INDEX idx_notizen_list_stichwort  ON notizen (n_password, n_stichwort_sk, n_notiz_sk);
CREATE INDEX idx_notizen_list_notiz      ON notizen (n_password, n_notiz_sk, n_stichwort_sk);
CREATE INDEX idx_mat_list_bezeich        ON mat (m_bezeich_sk);
CREATE INDEX idx_leistung_list_bezeich   ON leistung (l_bezeich_sk);
CREATE INDEX idx_vortexte_list_bezeich   ON vortexte (t_bezeich_sk);
CREATE INDEX idx_texte_list_bezeich      ON texte (t_bezeich_sk);
CREATE INDEX idx_rechnung_list_datum     ON rechnung (r_datum_tag);
CREATE INDEX idx_angebot_list_datum      ON angebot (r_datum_tag);
CREATE INDEX idx_auftrag_list_datum      ON auftrag (r_datum_tag);
