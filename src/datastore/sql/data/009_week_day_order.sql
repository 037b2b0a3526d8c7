-- A day of the week view is read a screen at a time in the order of the appointments' list (day, time,
-- keyword), from two index ranges merged: the day's appointments and the yearly birthday entries on its day
-- and month. Each index holds that order, the owner and every column the day grid shows, so a day of
-- hundreds of appointments is neither read whole nor sorted for its first rows, and its rows come from the
-- index alone. The birthday entries' index is on the expressions themselves (not the computed columns that
-- stand for them), because only then the engine reads it without the table. Standard functions only.
-- They replace the two indexes that gave each range unordered.

DROP INDEX idx_termine_day;
CREATE INDEX idx_termine_day_order ON termine
    (t2_tag, t3_zeit, t1_sk, t_password, ta_nummer, t1, t2, t3, t5, t6, t_memo_jn);

DROP INDEX idx_termine_birthday_day;
CREATE INDEX idx_termine_birthday_order ON termine
    (trim(substr(CAST(t2 AS TEXT), 1, 5)), t2_tag, t3_zeit, t1_sk, t_password, ta_nummer, t1, t2, t3, t5, t6,
     t_memo_jn)
    WHERE substr(CAST(t1 AS TEXT), 1, 14) = 'Geburtstag von';
