-- The table view of the appointments leaves out the yearly birthday entries; a flag computed from the
-- keyword (1 for a keyword that begins with "Geburtstag von", 0 for any other, Null without keyword) lets
-- that filter be read from the same index as the list's order. Standard functions only, so the file stays
-- readable by any SQLite tool.

ALTER TABLE termine ADD COLUMN t1_birthday INTEGER
    GENERATED ALWAYS AS (substr(CAST(t1 AS TEXT), 1, 14) = 'Geburtstag von') VIRTUAL;

CREATE INDEX idx_termine_list_t2_birthday ON termine (t_password, t1_birthday, t2_tag);
CREATE INDEX idx_termine_list_t1_birthday ON termine (t_password, t1_birthday, t1_sk, t2_tag);
CREATE INDEX idx_termine_list_t5_birthday ON termine (t_password, t1_birthday, t5_tag);
