-- The alarm check reads the appointments whose alarm falls in one minute: the alarm date gets a day number
-- beside its text, as the other dates lists read (0 for Null, -1 for a text that is no date), indexed with the
-- alarm time, so one minute is one index range. Written by the program's own function in this transaction.
-- The week view lists the yearly birthday entries by day and month whatever their year: their key is the
-- date text's first five characters ("dd.mm"), as the list compares them, computed with standard functions.

ALTER TABLE termine ADD COLUMN t7_tag INTEGER;
UPDATE termine SET t7_tag = belvorn_daynumber(t7);
CREATE INDEX idx_termine_alarm ON termine (t7_tag, t4);

ALTER TABLE termine ADD COLUMN t2_ttmm TEXT
    GENERATED ALWAYS AS (trim(substr(CAST(t2 AS TEXT), 1, 5))) VIRTUAL;
-- A day of the week is the day's appointments or the birthdays on its day and month: each part is read from an
-- index led by its own key, the owner after it.
CREATE INDEX idx_termine_day ON termine (t2_tag, t_password);
CREATE INDEX idx_termine_birthday_day ON termine (t2_ttmm, t1_birthday, t_password);
