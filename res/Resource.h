// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resource numbers: dialog templates, controls, icons, strings and commands.

// Dialog templates
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDD_TRAINER_DIALOG = 102;

// Strings
constexpr unsigned IDS_ABOUTBOX = 101;
constexpr unsigned IDS_MMIO_ERROR = 1000;  // "MultiMedia I/O Error"
// The string numbers are keys into the table in StringTable.cpp; a number without an entry there
// reads as an empty text.
constexpr unsigned IDS_CANNOT_OPEN = 1100;
constexpr unsigned IDS_NOT_WAVE = 1110;
constexpr unsigned IDS_CORRUPTED = 1120;
constexpr unsigned IDS_CANNOT_READ_FMT = 1130;
constexpr unsigned IDS_WRONG_FORMAT = 1140;
constexpr unsigned IDS_NO_DATA = 1150;
constexpr unsigned IDS_CANNOT_READ_DATA = 1170;
constexpr unsigned IDS_NOTHING_RECORDED = 1200;

// Commands
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Icons
constexpr int IDI_APP = 132;
// LoadIconById finds an icon by its exact number, so gaps do no harm. The numbers must differ,
// though: its map keeps one entry per key, and two icons sharing a number would leave one without
// its picture.
constexpr int IDI_PLAY = 134;
constexpr int IDI_RECORD = 135;
constexpr int IDI_RECORD_ON = 136;
constexpr int IDI_SAVE = 139;
constexpr int IDI_STOP = 146;
constexpr int IDI_PLAY_ON = 147;
constexpr int IDI_START = 148;
constexpr int IDI_START_ON = 149;
constexpr int IDI_STOP_ON = 150;
constexpr int IDI_SAVE_ON = 155;
constexpr int IDI_DELETE_ON = 165;
constexpr int IDI_DELETE = 166;

// Controls of the main dialog
constexpr int IDC_CALLNAME = 1005;
constexpr int IDC_STATIONS = 1015;
constexpr int IDC_STATIONS_SPIN = 1016;
constexpr int IDC_START = 1018;
// Controls and icons with like names have different numbers: IDC_STOP is 1019, IDI_STOP is 146.
// Both are plain int, so the compiler accepts either, but LoadIconById(IDC_STOP) gives a null
// icon.
constexpr int IDC_STOP = 1019;
constexpr int IDC_RECORD = 1020;
constexpr int IDC_PLAY = 1021;
constexpr int IDC_SAVE = 1022;
constexpr int IDC_CALLLOG = 1023;
constexpr int IDC_CALLLIST = 1024;
constexpr int IDC_DELETE = 1025;
constexpr int IDC_SSB = 1026;
constexpr int IDC_QSB = 1027;
constexpr int IDC_DRIFT = 1028;
constexpr int IDC_NOISE = 1029;
constexpr int IDC_LOOP = 1030;
constexpr int IDC_LOG = 1031;
