-- Sample catalogue. Every figure is invented, in the proportions of public generator datasheets;
-- none is a maker's data and the model names belong to no maker.
-- Fuel codes: 1 diesel, 2 natural gas, 3 L.P., 4 gasoline.
PRAGMA foreign_keys = ON;
BEGIN TRANSACTION;

-- Codes 1 and 2 are the three-phase connections whose voltage distortion is evaluated; 3 and 6 have no
-- harmonics limit. The lists show the rows in this order, so the single-phase 4 comes before 3.
INSERT INTO [Connections] ([ID], [Connection Type], [Phases]) VALUES
    (1, '3 Phase Wye', 3),
    (2, '3 Phase Delta', 3),
    (4, '1 Phase 3 Wire', 1),
    (3, '1 Phase Dog-Leg', 1),
    (6, '1 Phase Zig-Zag', 1);

-- Altitude base in metres and percent per 100 m above it; temperature base in degrees C and percent
-- per 10 degrees C above it.
INSERT INTO [Derate Codes] (ID, AltDerateBase, AltDerateSlope, TempDerateBase, TempDerateSlope) VALUES
    (1, 1220, 1.2, 40, 2.0), -- small diesels
    (2, 1500, 1.0, 40, 3.0), -- turbocharged diesels to 400 kW
    (3, 1000, 1.5, 40, 5.0), -- large aftercooled diesels
    (4, 300, 1.2, 25, 3.6),  -- natural gas engines
    (5, 150, 1.1, 25, 2.0),  -- small spark-ignited engines, L.P. and gasoline
    (6, 1000, 1.3, 40, 4.0); -- 50 Hz diesels

-- Reactances are given at BaseVolts: the reconnectable small frames (-12, -2, single-phase -1 and
-- the 50 Hz S frames) at 240 V or 230 V, the 600 V frames (-7) at 600 V, the 50 Hz frames at 400 V
-- or 415 V, the rest at 480 V. Only the part before the first "-" is shown.
INSERT INTO [Alternators] (ID, ModelNum, BasekW, BaseVolts, SubtransReact) VALUES
    (101, 'AX140F-12', 22, 240, 0.12),
    (102, 'AX144H-12', 35, 240, 0.125),
    (103, 'AX184D', 45, 480, 0.135),
    (104, 'AX184G', 56, 480, 0.14),
    (105, 'AX224C-4', 68, 480, 0.13),
    (106, 'AX224F-4', 90, 480, 0.13),
    (107, 'AX224K-4', 112, 480, 0.135),
    (108, 'AX274C-4', 140, 480, 0.14),
    (109, 'AX274F-4', 165, 480, 0.14),
    (110, 'AX274J-4', 200, 480, 0.145),
    (111, 'AX314D', 230, 480, 0.15),
    (112, 'AX314H', 285, 480, 0.15),
    (113, 'AX354C-6', 340, 480, 0.155),
    (114, 'AX354F-6', 400, 480, 0.155),
    (115, 'AX404D-6', 455, 480, 0.16),
    (116, 'AX404H-6', 570, 480, 0.16),
    (117, 'AX454C-6', 680, 480, 0.165),
    (118, 'AX454G-6', 850, 480, 0.17),
    (119, 'AX504C-6', 920, 480, 0.17),
    (120, 'AX504H', 1140, 480, 0.175),
    (121, 'AX564D-7', 1420, 600, 0.18),
    (122, 'AX564K-7', 1700, 600, 0.18),
    (123, 'AX634F-7', 2000, 480, 0.19),
    (124, 'AX634M-7', 2280, 480, 0.19),
    (125, 'AX140S-1', 14, 240, 0.1),
    (128, 'AX120S', 9, 240, 0.095),
    (126, 'AX354F-7', 400, 600, 0.155),
    (127, 'AX404H-7', 570, 600, 0.16),
    (131, 'AX224K-2', 112, 240, 0.135),
    (132, 'AX274F-2', 165, 240, 0.14),
    (201, 'AE184G-50', 40, 400, 0.13),
    (202, 'AE224F-50', 75, 400, 0.13),
    (203, 'AE274F-50', 140, 400, 0.14),
    (204, 'AE314H', 260, 415, 0.15),
    (205, 'AE404H-50', 500, 400, 0.16),
    (206, 'AE140S-1', 12, 230, 0.1),
    (207, 'AE164S', 22, 230, 0.11),
    (208, 'AE120S-1', 7, 230, 0.095);

-- Ratings in kW of one genset, rising from 80C continuous to 150C standby; starting power is the
-- engine's surge kW (lower for spark-ignited engines), LRkVA the alternator's kVA at 35 % dip.
-- The frequency-dip curve: one-step load kW, the dip at that step in percent, the exponent.
-- 60 Hz, 480 V wye, diesel: the main line from 20 to 2000 kW. DS20 publishes no frequency-dip curve,
-- DS30 only part of one, DS60 a curve of zeros. DS150H is DS150 with the larger alternator: equal
-- ratings, more starting kVA; it joined the catalogue last.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (60, 1, 480, 1, 'DS20', '3D-1.8', 101, 1, 14.4, 17.2, 18.2, 19.2, 20, 27, 80, NULL, NULL, NULL),
    (60, 1, 480, 1, 'DS30', '4D-2.4', 102, 1, 21.6, 25.8, 27.3, 28.8, 30, 40, 125, 30, 9.5, NULL),
    (60, 1, 480, 1, 'DS40', '4D-3.4', 103, 1, 28.8, 34.4, 36.4, 38.4, 40, 52, 145, 40, 10, 1.2),
    (60, 1, 480, 1, 'DS50', '4D-3.4T', 104, 1, 36.0, 43.0, 45.5, 48.0, 50, 65, 175, 50, 11, 1.2),
    (60, 1, 480, 1, 'DS60', '4D-4.5T', 105, 1, 43.2, 51.6, 54.6, 57.6, 60, 78, 230, 0, 0, 0),
    (60, 1, 480, 1, 'DS80', '4D-4.5TA', 106, 2, 57.6, 68.8, 72.8, 76.8, 80, 102, 305, 72, 11, 1.25),
    (60, 1, 480, 1, 'DS100', '6D-6.7T', 107, 2, 72, 86, 91, 96, 100, 128, 365, 90, 11.5, 1.25),
    (60, 1, 480, 1, 'DS125', '6D-6.7TA', 108, 2, 90, 108, 114, 120, 125, 156, 440, 106, 12, 1.3),
    (60, 1, 480, 1, 'DS150', '6D-9.0TA', 109, 2, 108, 129, 136, 144, 150, 188, 520, 120, 12, 1.3),
    (60, 1, 480, 1, 'DS175', '6D-9.0TAA', 110, 2, 126, 150, 159, 168, 175, 214, 605, 140, 12.5, 1.3),
    (60, 1, 480, 1, 'DS200', '6D-11TA', 111, 2, 144, 172, 182, 192, 200, 244, 675, 150, 12.5, 1.35),
    (60, 1, 480, 1, 'DS250', '6D-13TA', 112, 2, 180, 215, 228, 240, 250, 300, 835, 175, 13, 1.35),
    (60, 1, 480, 1, 'DS300', '6D-15TA', 113, 2, 216, 258, 273, 288, 300, 360, 965, 210, 13, 1.4),
    (60, 1, 480, 1, 'DS350', '6D-15TAA', 114, 2, 252, 301, 318, 336, 350, 413, 1135, 228, 13.5, 1.4),
    (60, 1, 480, 1, 'DS400', '6D-18TA', 115, 2, 288, 344, 364, 384, 400, 472, 1250, 240, 13.5, 1.4),
    (60, 1, 480, 1, 'DS500', '12V-24TA', 116, 3, 360, 430, 455, 480, 500, 575, 1570, 300, 14, 1.45),
    (60, 1, 480, 1, 'DS600', '12V-27TA', 117, 3, 432, 516, 546, 576, 600, 690, 1815, 330, 14, 1.45),
    (60, 1, 480, 1, 'DS750', '12V-32TA', 118, 3, 540, 645, 682, 720, 750, 840, 2200, 413, 14.5, 1.5),
    (60, 1, 480, 1, 'DS800', '12V-32TAA', 119, 3, 576, 688, 728, 768, 800, 896, 2380, 400, 14.5, 1.5),
    (60, 1, 480, 1, 'DS1000', '16V-40TA', 120, 3, 720, 860, 910, 960, 1000, 1100, 2865, 500, 15, 1.5),
    (60, 1, 480, 1, 'DS1250', '16V-50TA', 121, 3, 900, 1075, 1138, 1200, 1250, 1375, 3470, 562, 15, 1.55),
    (60, 1, 480, 1, 'DS1500', '16V-60TA', 122, 3, 1080, 1290, 1365, 1440, 1500, 1620, 4155, 675, 15, 1.55),
    (60, 1, 480, 1, 'DS1750', '16V-65TA', 123, 3, 1260, 1505, 1592, 1680, 1750, 1890, 4630, 700, 15.5, 1.6),
    (60, 1, 480, 1, 'DS2000', '20V-78TA', 124, 3, 1440, 1720, 1820, 1920, 2000, 2100, 5280, 800, 15.5, 1.6),
    (60, 1, 480, 1, 'DS150H', '6D-9.0TA', 110, 2, 108, 129, 136, 144, 150, 188, 605, 120, 12, 1.3);

-- 60 Hz, 480 V wye, spark-ignited: natural gas, L.P. and gasoline.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (60, 1, 480, 2, 'GS30', '4G-4.5', 103, 4, 21.6, 25.8, 27.3, 28.8, 30, 28, 145, 15, 15, 1.6),
    (60, 1, 480, 2, 'GS60', '6G-6.7', 106, 4, 43.2, 51.6, 54.6, 57.6, 60, 57, 305, 27, 16, 1.7),
    (60, 1, 480, 2, 'GS100', '6G-9.0', 108, 4, 72, 86, 91, 96, 100, 90, 440, 40, 17, 1.7),
    (60, 1, 480, 2, 'GS150', '6G-11', 110, 4, 108, 129, 136, 144, 150, 135, 605, 52, 18, 1.8),
    (60, 1, 480, 2, 'GS250', '8G-18', 113, 4, 180, 215, 228, 240, 250, 212, 965, 75, 18, 1.8),
    (60, 1, 480, 2, 'GS400', '12V-G27', 116, 4, 288, 344, 364, 384, 400, 340, 1570, 100, 20, 1.8),
    (60, 1, 480, 3, 'LP20', '4G-2.4', 101, 5, 14.4, 17.2, 18.2, 19.2, 20, 20, 80, 12, 15, 1.5),
    (60, 1, 480, 3, 'LP45', '4G-4.5', 104, 5, 32.4, 38.7, 41.0, 43.2, 45, 43, 175, 22, 16, 1.6),
    (60, 1, 480, 4, 'GX15', '4G-1.6', 101, 5, 10.8, 12.9, 13.7, 14.4, 15, 16, 80, 10, 14, 1.4);

-- 60 Hz, 208 V wye. DS100 and DS150 carry alternators wound for 240 V here.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (60, 1, 208, 1, 'DS20', '3D-1.8', 101, 1, 14.4, 17.2, 18.2, 19.2, 20, 27, 80, 20, 10, 1.2),
    (60, 1, 208, 1, 'DS40', '4D-3.4', 103, 1, 28.8, 34.4, 36.4, 38.4, 40, 52, 145, 40, 10, 1.2),
    (60, 1, 208, 1, 'DS60', '4D-4.5T', 105, 1, 43.2, 51.6, 54.6, 57.6, 60, 78, 230, 60, 11, 1.2),
    (60, 1, 208, 1, 'DS100', '6D-6.7T', 131, 2, 72, 86, 91, 96, 100, 128, 365, 90, 11.5, 1.25),
    (60, 1, 208, 1, 'DS150', '6D-9.0TA', 132, 2, 108, 129, 136, 144, 150, 188, 520, 120, 12, 1.3),
    (60, 1, 208, 2, 'GS60', '6G-6.7', 106, 4, 43.2, 51.6, 54.6, 57.6, 60, 57, 305, 27, 16, 1.7);

-- 60 Hz, 208 V and 240 V delta.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (60, 2, 208, 1, 'DS40', '4D-3.4', 103, 1, 28.8, 34.4, 36.4, 38.4, 40, 52, 145, 40, 10, 1.2),
    (60, 2, 208, 1, 'DS100', '6D-6.7T', 107, 2, 72, 86, 91, 96, 100, 128, 365, 90, 11.5, 1.25),
    (60, 2, 208, 1, 'DS150', '6D-9.0TA', 109, 2, 108, 129, 136, 144, 150, 188, 520, 120, 12, 1.3),
    (60, 2, 240, 1, 'DS60', '4D-4.5T', 105, 1, 43.2, 51.6, 54.6, 57.6, 60, 78, 230, 60, 11, 1.2),
    (60, 2, 240, 1, 'DS125', '6D-6.7TA', 108, 2, 90, 108, 114, 120, 125, 156, 440, 106, 12, 1.3);

-- 60 Hz, 240 V single phase: dedicated single-phase sets, then dog-leg and zig-zag
-- reconnections of three-phase sets at their single-phase ratings.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (60, 4, 240, 1, 'DS20S', '3D-1.8', 101, 1, 13.0, 15.5, 16.4, 17.3, 18, 24, 80, 18, 10, 1.2),
    (60, 4, 240, 1, 'DS30S', '4D-2.4', 102, 1, 19.4, 23.2, 24.6, 25.9, 27, 36, 125, 27, 10, 1.2),
    (60, 4, 240, 2, 'GS20S', '4G-2.4', 101, 4, 13.0, 15.5, 16.4, 17.3, 18, 17, 80, 9, 15, 1.6),
    (60, 4, 240, 3, 'LP12S', '3G-1.2', 125, 5, 8.6, 10.3, 10.9, 11.5, 12, 12, 60, 8, 14, 1.4),
    (60, 4, 240, 4, 'GX8S', '2G-0.8', 128, 5, 5.8, 6.9, 7.3, 7.7, 8, 8, 42, 6, 13, 1.3),
    (60, 3, 240, 1, 'DS40', '4D-3.4', 103, 1, 18.7, 22.4, 23.7, 25.0, 26, 34, 145, 26, 10, 1.2),
    (60, 3, 240, 1, 'DS60', '4D-4.5T', 105, 1, 28.8, 34.4, 36.4, 38.4, 40, 52, 230, 40, 11, 1.2),
    (60, 6, 240, 1, 'DS40', '4D-3.4', 103, 1, 24.5, 29.2, 30.9, 32.6, 34, 44, 145, 34, 10, 1.2),
    (60, 6, 240, 1, 'DS60', '4D-4.5T', 105, 1, 36.0, 43.0, 45.5, 48.0, 50, 65, 230, 50, 11, 1.2);

-- 60 Hz, 600 V wye.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (60, 1, 600, 1, 'DS300', '6D-15TA', 126, 2, 216, 258, 273, 288, 300, 360, 1135, 210, 13, 1.4),
    (60, 1, 600, 1, 'DS500', '12V-24TA', 127, 3, 360, 430, 455, 480, 500, 575, 1570, 300, 14, 1.45),
    (60, 1, 600, 1, 'DS1250', '16V-50TA', 121, 3, 900, 1075, 1138, 1200, 1250, 1375, 3470, 562, 15, 1.55),
    (60, 1, 600, 1, 'DS1500', '16V-60TA', 122, 3, 1080, 1290, 1365, 1440, 1500, 1620, 4155, 675, 15, 1.55);

-- 50 Hz, 400 V wye and 230 V single phase.
INSERT INTO [Gensets] (Frequency, WindingConnection, VoltageLL, Fuel, GensetModel, EngineModel, AltModel,
    DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, StartingPower, LRkVA,
    BaseFreqDipKW, BaseFreqDip, ExpC) VALUES
    (50, 1, 400, 1, 'DE30', '4D-2.4', 201, 6, 21.6, 25.8, 27.3, 28.8, 30, 39, 135, 30, 10, 1.2),
    (50, 1, 400, 1, 'DE60', '4D-4.5T', 202, 6, 40.3, 48.2, 51.0, 53.8, 56, 73, 255, 56, 11, 1.2),
    (50, 1, 400, 1, 'DE110', '6D-6.7TA', 203, 6, 79, 95, 100, 106, 110, 138, 440, 94, 12, 1.3),
    (50, 1, 400, 1, 'DE200', '6D-13TA', 204, 6, 144, 172, 182, 192, 200, 244, 765, 140, 13, 1.35),
    (50, 1, 400, 1, 'DE400', '12V-24TA', 205, 6, 288, 344, 364, 384, 400, 460, 1375, 240, 14, 1.45),
    (50, 1, 400, 2, 'GE100', '6G-9.0', 203, 4, 72, 86, 91, 96, 100, 90, 440, 40, 17, 1.7),
    (50, 4, 230, 1, 'DE10S', '2D-0.9', 206, 6, 7.2, 8.6, 9.1, 9.6, 10, 14, 55, 10, 10, 1.2),
    (50, 4, 230, 1, 'DE16S', '3D-1.8', 207, 6, 11.5, 13.8, 14.6, 15.4, 16, 22, 90, 16, 10, 1.2),
    (50, 4, 230, 4, 'GXE6S', '2G-0.8', 208, 5, 4.3, 5.2, 5.5, 5.8, 6, 6, 32, 5, 13, 1.3);

-- The last row is the version the program shows.
INSERT INTO [Properties] (ID, Version, Date, Initials) VALUES
    (1, '1.0', '2023-03-14', 'RH'),
    (2, '1.1', '2024-02-05', 'MK'),
    (3, '1.2', '2024-09-30', 'RH');

-- Typical open drip-proof induction motors. The fractional sizes were added last; readers sort by HP.
INSERT INTO [Motor Power Conversions] (HP, RunningKW, RunningKVA, SPF) VALUES
    (1, 1.04, 1.57, 0.65),
    (1.5, 1.49, 2.14, 0.63),
    (2, 1.92, 2.67, 0.61),
    (3, 2.77, 3.66, 0.58),
    (5, 4.39, 5.49, 0.55),
    (7.5, 6.45, 7.89, 0.49),
    (10, 8.48, 10.21, 0.45),
    (15, 12.55, 14.99, 0.42),
    (20, 16.59, 19.68, 0.41),
    (25, 20.59, 24.31, 0.39),
    (30, 24.57, 28.89, 0.38),
    (40, 32.48, 37.95, 0.36),
    (50, 40.32, 46.89, 0.35),
    (60, 48.18, 55.69, 0.34),
    (75, 59.92, 68.74, 0.32),
    (100, 79.36, 90.18, 0.30),
    (125, 98.98, 112.13, 0.29),
    (150, 118.57, 133.97, 0.29),
    (200, 157.64, 177.40, 0.28),
    (250, 196.62, 220.58, 0.27),
    (300, 235.52, 263.55, 0.27),
    (350, 274.36, 306.35, 0.26),
    (400, 313.14, 349.01, 0.26),
    (450, 351.88, 391.55, 0.25),
    (500, 390.58, 433.97, 0.25),
    (600, 468.05, 518.54, 0.24),
    (700, 545.42, 602.77, 0.23),
    (800, 622.71, 686.73, 0.22),
    (900, 699.93, 770.44, 0.21),
    (1000, 777.08, 853.94, 0.20),
    (0.5, 0.60, 1.00, 0.70),
    (0.75, 0.82, 1.30, 0.67);

-- Locked-rotor kVA per horsepower inside each letter's band (MG-1 table of code letters).
INSERT INTO [Motor Code Letters] (CodeLetter, LRkVAPerHP) VALUES
    ('A', 2.8),
    ('B', 3.35),
    ('C', 3.8),
    ('D', 4.25),
    ('E', 4.75),
    ('F', 5.3),
    ('G', 5.95),
    ('H', 6.7),
    ('J', 7.55),
    ('K', 8.5),
    ('L', 9.5),
    ('M', 10.6),
    ('N', 11.85),
    ('P', 13.25),
    ('R', 15.0),
    ('S', 17.0),
    ('T', 19.0),
    ('U', 21.2),
    ('V', 23.5);

-- Share of the locked-rotor kVA drawn while starting, one row per method in the motor dialog's
-- order: across the line, autotransformer 80 % tap, autotransformer 65 % tap, part winding,
-- wye-delta, solid state (never read: the current limit sets a soft starter's kVA).
INSERT INTO [Motor Starting Multiplier] (Multiplier) VALUES
    (1.0),
    (0.68),
    (0.46),
    (0.6),
    (0.33),
    (1.0);

COMMIT;
