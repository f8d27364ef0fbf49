-- The benchmark data: one table of 2,000,000 rows of mixed types (integers, decimals, doubles,
-- dates, varchar, text with quotes and backslashes, BLOB, NULLs, utf8mb4 text). Run with the
-- client's character set utf8mb4 on a server with the sequence engine.
CREATE DATABASE bench CHARACTER SET utf8mb4;
CREATE TABLE bench.mixed (
  id INT NOT NULL PRIMARY KEY,
  big BIGINT NOT NULL,
  small SMALLINT,
  price DECIMAL(12,2),
  ratio DOUBLE,
  created DATETIME,
  born DATE,
  name VARCHAR(64),
  notes TEXT,
  digest BLOB,
  maybe INT NULL,
  label VARCHAR(32) CHARACTER SET utf8mb4
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO bench.mixed
SELECT seq, seq * 7919, seq % 32000, seq / 7, seq * 1.000123 + 0.5, '2020-01-01' + INTERVAL seq SECOND,
       '2000-01-01' + INTERVAL (seq % 9000) DAY, CONCAT('name-', seq),
       REPEAT(CONCAT('note ', seq, ' it''s "quoted" \\ '), 1 + seq % 4), UNHEX(SHA1(seq)),
       IF(seq % 3 = 0, NULL, seq), CONCAT('ünï €', seq % 1000, ' 😀')
FROM bench.seq_1_to_2000000;
