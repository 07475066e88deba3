#!/bin/sh
# Remakes golden.mdb with the sqlcipher command-line tool, in the format every roster has had
# (SQLCipher 3: 1024-byte pages, 64000 key derivation rounds, HMAC-SHA1). The file is checked
# in: a roster made by an older build must keep opening whatever library the program is built
# against.
set -eu
cd "$(dirname "$0")"
rm -f golden.mdb
sqlcipher golden.mdb <<'SQL'
PRAGMA key = 'ptkz';
PRAGMA cipher_page_size = 1024;
PRAGMA kdf_iter = 64000;
CREATE TABLE _name_ten ( 序号 INTEGER, 姓名 VARCHAR(20), 总分 INTEGER, 今日 INTEGER );
CREATE TABLE _name_abc ( 序号 INTEGER, 姓名 VARCHAR(20), A INTEGER, B INTEGER, C INTEGER, D INTEGER,今日 VARCHAR(1) );
CREATE TABLE _form ( 序号 INTEGER, 诗句 VARCHAR(50) );
INSERT INTO _name_ten VALUES (1, '林小舟', 42, 8), (2, '陈一鸣', 7, 0);
INSERT INTO _name_abc VALUES (1, '林小舟', 3, 1, 0, 0, 'A'), (2, '陈一鸣', 0, 2, 1, 0, '');
INSERT INTO _form VALUES (1, '一叶小舟破浪行，鸣琴一曲到天明。');
SQL
