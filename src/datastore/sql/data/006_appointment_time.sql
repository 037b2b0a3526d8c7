-- The appointments' table view orders by day, then time, then keyword. The time gets a sortable number
-- beside its "hh:mm" text (milliseconds from the day zero, as the engine's date conversion reads the text;
-- Null without a time, -1 for a text that is no time), so one index holds the owner, the birthday flag, day,
-- time and keyword, and a page no longer sorts a whole day. Written by the program's own function; the whole
-- step runs in one transaction, so an interrupted run leaves the file as it was.

ALTER TABLE termine ADD COLUMN t3_zeit INTEGER;
UPDATE termine SET t3_zeit = belvorn_timenumber(t3);

DROP INDEX idx_termine_list_t2_birthday;
CREATE INDEX idx_termine_list_t2_t3 ON termine (t_password, t1_birthday, t2_tag, t3_zeit, t1_sk);
-- Finds the rows whose time is no time (opening their list fails with the engine's message).
CREATE INDEX idx_termine_t3_no_time ON termine (t3_zeit) WHERE t3_zeit = -1;
