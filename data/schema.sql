-- Genset database: the tables and columns the program reads.
-- Columns the program reads as integers are INTEGER, as doubles REAL, as text TEXT. Every column
-- the program needs a value in is NOT NULL; the three frequency-dip columns of Gensets may be
-- empty together or apart (a row with any of them empty has no frequency-dip model).
-- Lists that show rows "as the table returns them" are read in insertion order (rowid), so the
-- key columns of Properties and Connections are not the rowid.

CREATE TABLE [Connections] (
    [ID]              INTEGER NOT NULL UNIQUE,
    [Connection Type] TEXT    NOT NULL,
    [Phases]          INTEGER NOT NULL CHECK ([Phases] IN (1, 3))
);

CREATE TABLE [Derate Codes] (
    [ID]              INTEGER NOT NULL PRIMARY KEY,
    [AltDerateBase]   REAL    NOT NULL, -- metres
    [AltDerateSlope]  REAL    NOT NULL, -- percent per 100 m above the base
    [TempDerateBase]  REAL    NOT NULL, -- degrees C
    [TempDerateSlope] REAL    NOT NULL  -- percent per 10 degrees C above the base
);

CREATE TABLE [Alternators] (
    [ID]            INTEGER NOT NULL PRIMARY KEY,
    [ModelNum]      TEXT    NOT NULL,
    [BasekW]        REAL    NOT NULL,
    [BaseVolts]     REAL    NOT NULL, -- the voltage the reactance is given at
    [SubtransReact] REAL    NOT NULL  -- per unit
);

CREATE TABLE [Gensets] (
    [Frequency]         INTEGER NOT NULL CHECK ([Frequency] IN (50, 60)),
    [WindingConnection] INTEGER NOT NULL REFERENCES [Connections] ([ID]),
    [VoltageLL]         INTEGER NOT NULL,
    [Fuel]              INTEGER NOT NULL CHECK ([Fuel] BETWEEN 1 AND 4),
    [GensetModel]       TEXT    NOT NULL,
    [EngineModel]       TEXT    NOT NULL,
    [AltModel]          INTEGER NOT NULL REFERENCES [Alternators] ([ID]),
    [DerateCode]        INTEGER NOT NULL REFERENCES [Derate Codes] ([ID]),
    [Rating80C]         REAL    NOT NULL, -- kW of one genset, 80C continuous
    [Rating105C]        REAL    NOT NULL, -- 105C prime
    [Rating125C]        REAL    NOT NULL, -- 125C prime
    [Rating130C]        REAL    NOT NULL, -- 130C standby
    [Rating150C]        REAL    NOT NULL, -- 150C standby
    [StartingPower]     REAL    NOT NULL, -- engine starting power, kW
    [LRkVA]             REAL    NOT NULL, -- alternator starting kVA at 35 % voltage dip
    [BaseFreqDipKW]     REAL,             -- one-step load capability, kW
    [BaseFreqDip]       REAL,             -- frequency dip at that step, percent
    [ExpC]              REAL              -- exponent of the frequency-dip curve
);

CREATE TABLE [Properties] (
    [ID]       INTEGER NOT NULL,
    [Version]  TEXT    NOT NULL,
    [Date]     TEXT,
    [Initials] TEXT
);

CREATE TABLE [Motor Power Conversions] (
    [HP]         REAL NOT NULL,
    [RunningKW]  REAL NOT NULL,
    [RunningKVA] REAL NOT NULL,
    [SPF]        REAL NOT NULL -- power factor while starting
);

CREATE TABLE [Motor Code Letters] (
    [CodeLetter] TEXT NOT NULL CHECK (length([CodeLetter]) = 1),
    [LRkVAPerHP] REAL NOT NULL
);

-- One row per starting method, in the order of the motor dialog's list.
CREATE TABLE [Motor Starting Multiplier] (
    [Multiplier] REAL NOT NULL
);
