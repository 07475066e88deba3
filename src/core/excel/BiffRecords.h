#pragma once

#include <QtGlobal>

// Facts of the BIFF8 record format (Excel 97-2003 workbooks) that the writer relies on.
namespace Biff {

// Record types.
inline constexpr quint16 kBof = 0x0809;
inline constexpr quint16 kEof = 0x000A;
inline constexpr quint16 kContinue = 0x003C;
inline constexpr quint16 kInterfaceHdr = 0x00E1;
inline constexpr quint16 kMms = 0x00C1;
inline constexpr quint16 kInterfaceEnd = 0x00E2;
inline constexpr quint16 kWriteAccess = 0x005C;
inline constexpr quint16 kCodePage = 0x0042;
inline constexpr quint16 kDsf = 0x0161;
inline constexpr quint16 kRrTabId = 0x013D;
inline constexpr quint16 kWinProtect = 0x0019;
inline constexpr quint16 kProtect = 0x0012;
inline constexpr quint16 kPassword = 0x0013;
inline constexpr quint16 kProt4Rev = 0x01AF;
inline constexpr quint16 kProt4RevPass = 0x01BC;
inline constexpr quint16 kWindow1 = 0x003D;
inline constexpr quint16 kBackup = 0x0040;
inline constexpr quint16 kHideObj = 0x008D;
inline constexpr quint16 kDate1904 = 0x0022;
inline constexpr quint16 kCalcPrecision = 0x000E;
inline constexpr quint16 kRefreshAll = 0x01B7;
inline constexpr quint16 kBookBool = 0x00DA;
inline constexpr quint16 kFont = 0x0031;
inline constexpr quint16 kFormat = 0x041E;
inline constexpr quint16 kXf = 0x00E0;
inline constexpr quint16 kStyle = 0x0293;
inline constexpr quint16 kPalette = 0x0092;
inline constexpr quint16 kUsesElfs = 0x0160;
inline constexpr quint16 kBoundSheet = 0x0085;
inline constexpr quint16 kCountry = 0x008C;
inline constexpr quint16 kSst = 0x00FC;
inline constexpr quint16 kExtSst = 0x00FF;
inline constexpr quint16 kIndex = 0x020B;
inline constexpr quint16 kCalcMode = 0x000D;
inline constexpr quint16 kCalcCount = 0x000C;
inline constexpr quint16 kCalcRefMode = 0x000F;
inline constexpr quint16 kCalcIter = 0x0011;
inline constexpr quint16 kCalcDelta = 0x0010;
inline constexpr quint16 kCalcSaveRecalc = 0x005F;
inline constexpr quint16 kPrintRowCol = 0x002A;
inline constexpr quint16 kPrintGrid = 0x002B;
inline constexpr quint16 kGridSet = 0x0082;
inline constexpr quint16 kGuts = 0x0080;
inline constexpr quint16 kDefaultRowHeight = 0x0225;
inline constexpr quint16 kWsBool = 0x0081;
inline constexpr quint16 kHeader = 0x0014;
inline constexpr quint16 kFooter = 0x0015;
inline constexpr quint16 kHCenter = 0x0083;
inline constexpr quint16 kVCenter = 0x0084;
inline constexpr quint16 kSetup = 0x00A1;
inline constexpr quint16 kDefColWidth = 0x0055;
inline constexpr quint16 kColInfo = 0x007D;
inline constexpr quint16 kDimensions = 0x0200;
inline constexpr quint16 kRow = 0x0208;
inline constexpr quint16 kLabelSst = 0x00FD;
inline constexpr quint16 kNumber = 0x0203;
inline constexpr quint16 kBoolErr = 0x0205;
inline constexpr quint16 kBlank = 0x0201;
inline constexpr quint16 kDbCell = 0x00D7;
inline constexpr quint16 kWindow2 = 0x023E;
inline constexpr quint16 kMergedCells = 0x00E5;

// Record framing.
inline constexpr int kRecordHeaderSize = 4;
inline constexpr int kMaxRecordData = 8224;

// BOF fields.
inline constexpr quint16 kBiff8Version = 0x0600;
inline constexpr quint16 kWorkbookGlobals = 0x0005;
inline constexpr quint16 kWorksheet = 0x0010;
inline constexpr quint16 kBuild = 0x0DBB;
inline constexpr quint16 kBuildYear = 0x07CC;
inline constexpr quint32 kLowestBiffVersion = 0x06;

inline constexpr quint16 kCodePageUtf16 = 1200;
inline constexpr quint16 kCountryChina = 86;
inline constexpr int kWriteAccessSize = 112;

// Sheet limits of the format.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;
inline constexpr int kMaxStringLength = 32767;
inline constexpr int kRowsPerBlock = 32;
inline constexpr int kMaxMergesPerRecord = 1026;
inline constexpr int kRowRecordSize = 20;

// Fonts: index 4 does not exist, so the fifth FONT record has index 5.
inline constexpr int kDefaultFontRecords = 4;
inline constexpr int kFirstUserFont = 5;
// Number formats: built-in codes below this index, own codes from it.
inline constexpr int kFirstCustomFormat = 164;
inline constexpr int kBuiltinGeneral = 0;
inline constexpr int kBuiltinText = 49;
// Cell formats: 15 style formats first, then the cell formats.
inline constexpr int kStyleXfCount = 15;
inline constexpr int kMaxXfCount = 4050;

// Colours: the palette fills indexes 8 to 63; 64 and 65 are the system's window text and window
// background, 0x7FFF the automatic font colour.
inline constexpr int kPaletteFirstIndex = 8;
inline constexpr int kPaletteSize = 56;
inline constexpr quint16 kSystemForeground = 64;
inline constexpr quint16 kSystemBackground = 65;
inline constexpr quint16 kAutomaticFontColour = 0x7FFF;

// Row and column sizes are stored in twips and in 1/256 of a character.
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kColumnWidthUnit = 256;

}  // namespace Biff
