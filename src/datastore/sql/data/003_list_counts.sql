-- The number of rows of each owner ("firma" or an owner key) in the tables whose lists read the firm's and
-- the user's own rows, kept by plain triggers, so a whole list shows its count with its first screen. Rows
-- without an owner are in no such list and are not counted.

CREATE TABLE list_counts (
    tbl    TEXT NOT NULL,
    owner  TEXT NOT NULL,
    n      INTEGER NOT NULL,
    PRIMARY KEY (tbl, owner)
) WITHOUT ROWID;

INSERT INTO list_counts (tbl, owner, n) SELECT 'adressen', ad_password, count(*) FROM adressen WHERE ad_password IS NOT NULL GROUP BY ad_password;
CREATE TRIGGER adressen_count_insert AFTER INSERT ON adressen WHEN new.ad_password IS NOT NULL BEGIN
    INSERT INTO list_counts (tbl, owner, n) VALUES ('adressen', new.ad_password, 1)
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER adressen_count_delete AFTER DELETE ON adressen WHEN old.ad_password IS NOT NULL BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'adressen' AND owner = old.ad_password;
END;
CREATE TRIGGER adressen_count_owner AFTER UPDATE OF ad_password ON adressen WHEN old.ad_password IS NOT new.ad_password BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'adressen' AND owner = old.ad_password;
    INSERT INTO list_counts (tbl, owner, n) SELECT 'adressen', new.ad_password, 1 WHERE new.ad_password IS NOT NULL
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;

INSERT INTO list_counts (tbl, owner, n) SELECT 'termine', t_password, count(*) FROM termine WHERE t_password IS NOT NULL GROUP BY t_password;
CREATE TRIGGER termine_count_insert AFTER INSERT ON termine WHEN new.t_password IS NOT NULL BEGIN
    INSERT INTO list_counts (tbl, owner, n) VALUES ('termine', new.t_password, 1)
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER termine_count_delete AFTER DELETE ON termine WHEN old.t_password IS NOT NULL BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'termine' AND owner = old.t_password;
END;
CREATE TRIGGER termine_count_owner AFTER UPDATE OF t_password ON termine WHEN old.t_password IS NOT new.t_password BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'termine' AND owner = old.t_password;
    INSERT INTO list_counts (tbl, owner, n) SELECT 'termine', new.t_password, 1 WHERE new.t_password IS NOT NULL
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;

INSERT INTO list_counts (tbl, owner, n) SELECT 'aufgaben', a_password, count(*) FROM aufgaben WHERE a_password IS NOT NULL GROUP BY a_password;
CREATE TRIGGER aufgaben_count_insert AFTER INSERT ON aufgaben WHEN new.a_password IS NOT NULL BEGIN
    INSERT INTO list_counts (tbl, owner, n) VALUES ('aufgaben', new.a_password, 1)
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER aufgaben_count_delete AFTER DELETE ON aufgaben WHEN old.a_password IS NOT NULL BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'aufgaben' AND owner = old.a_password;
END;
CREATE TRIGGER aufgaben_count_owner AFTER UPDATE OF a_password ON aufgaben WHEN old.a_password IS NOT new.a_password BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'aufgaben' AND owner = old.a_password;
    INSERT INTO list_counts (tbl, owner, n) SELECT 'aufgaben', new.a_password, 1 WHERE new.a_password IS NOT NULL
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;

INSERT INTO list_counts (tbl, owner, n) SELECT 'tel_firma', f_password, count(*) FROM tel_firma WHERE f_password IS NOT NULL GROUP BY f_password;
CREATE TRIGGER tel_firma_count_insert AFTER INSERT ON tel_firma WHEN new.f_password IS NOT NULL BEGIN
    INSERT INTO list_counts (tbl, owner, n) VALUES ('tel_firma', new.f_password, 1)
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER tel_firma_count_delete AFTER DELETE ON tel_firma WHEN old.f_password IS NOT NULL BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'tel_firma' AND owner = old.f_password;
END;
CREATE TRIGGER tel_firma_count_owner AFTER UPDATE OF f_password ON tel_firma WHEN old.f_password IS NOT new.f_password BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'tel_firma' AND owner = old.f_password;
    INSERT INTO list_counts (tbl, owner, n) SELECT 'tel_firma', new.f_password, 1 WHERE new.f_password IS NOT NULL
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;

INSERT INTO list_counts (tbl, owner, n) SELECT 'notizen', n_password, count(*) FROM notizen WHERE n_password IS NOT NULL GROUP BY n_password;
CREATE TRIGGER notizen_count_insert AFTER INSERT ON notizen WHEN new.n_password IS NOT NULL BEGIN
    INSERT INTO list_counts (tbl, owner, n) VALUES ('notizen', new.n_password, 1)
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER notizen_count_delete AFTER DELETE ON notizen WHEN old.n_password IS NOT NULL BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'notizen' AND owner = old.n_password;
END;
CREATE TRIGGER notizen_count_owner AFTER UPDATE OF n_password ON notizen WHEN old.n_password IS NOT new.n_password BEGIN
    UPDATE list_counts SET n = n - 1 WHERE tbl = 'notizen' AND owner = old.n_password;
    INSERT INTO list_counts (tbl, owner, n) SELECT 'notizen', new.n_password, 1 WHERE new.n_password IS NOT NULL
        ON CONFLICT (tbl, owner) DO UPDATE SET n = n + 1;
END;
