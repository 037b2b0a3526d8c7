-- The sort choices of the articles and services read their order from an index: keys beside the unit, the
-- article number and the supplier, and indexes led by each choice's first column with the name key after it
-- (the tax rate's index already holds the row after its number).
-- The product groups' order comes from their own table and stays a sort.

ALTER TABLE mat ADD COLUMN m_me_sk BLOB;
ALTER TABLE mat ADD COLUMN m_artikelnr_sk BLOB;
ALTER TABLE mat ADD COLUMN m_lieferant_sk BLOB;
ALTER TABLE leistung ADD COLUMN l_me_sk BLOB;

UPDATE mat SET m_me_sk = belvorn_sortkey(m_me), m_artikelnr_sk = belvorn_sortkey(m_artikelnr),
    m_lieferant_sk = belvorn_sortkey(m_lieferant);
UPDATE leistung SET l_me_sk = belvorn_sortkey(l_me);

CREATE INDEX idx_mat_list_ep             ON mat (m_ep, m_bezeich_sk, mat_nr);
CREATE INDEX idx_mat_list_me             ON mat (m_me_sk, m_bezeich_sk, mat_nr);
CREATE INDEX idx_mat_list_artikelnr      ON mat (m_artikelnr_sk, m_bezeich_sk, mat_nr);
CREATE INDEX idx_mat_list_lieferant      ON mat (m_lieferant_sk, m_bezeich_sk, mat_nr);
CREATE INDEX idx_leistung_list_ep        ON leistung (l_ep, l_bezeich_sk, l_nr);
CREATE INDEX idx_leistung_list_me        ON leistung (l_me_sk, l_bezeich_sk, l_nr);
