-- The six tables of a Dossiva database, for SQLite.
-- Counters are INTEGER PRIMARY KEY AUTOINCREMENT; text compares without regard to case, as the
-- programs expect; FormData holds the stored form text. The designer appends the columns of
-- Document after DocumentID.

CREATE TABLE UserGroup (
    UserGroupID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserGroupName varchar(50) COLLATE NOCASE,
    FormData longtext COLLATE NOCASE
);

CREATE TABLE UserTable (
    UserID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserLogin varchar(50) COLLATE NOCASE,
    UserPasswd varchar(255) COLLATE NOCASE,
    UserGroupID int
);

CREATE TABLE Document (
    DocumentID INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE Fields (
    FieldName varchar(64) COLLATE NOCASE,
    DictionaryGroupID int
);

CREATE TABLE DictionaryGroup (
    DictionaryGroupID INTEGER PRIMARY KEY AUTOINCREMENT,
    DictionaryGroupName varchar(50) COLLATE NOCASE
);

CREATE TABLE Dictionary (
    DictionaryID INTEGER PRIMARY KEY AUTOINCREMENT,
    Caption varchar(255) COLLATE NOCASE,
    DictionaryGroupID int
);

-- A dictionary box reads the entries of its own dictionary alone. No text column has an index:
-- one would hold the order of the text comparison of the day it was built.
CREATE INDEX DictionaryByGroup ON Dictionary (DictionaryGroupID);
