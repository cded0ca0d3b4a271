// Fixed-layout printouts built page by page into the page store.
#include "env/print/page_print.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/print/dekl.h"
#include "env/print/printer.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Page size in form mode; InitPrint and PrintDefinePage use it in place of the size the caller
// asks for.
constexpr int kFormWidth = 79, kFormHeight = 63;
// Alternatives beyond these counts are still read from the argument list, but not kept.
constexpr int kMaxPositions = 4, kMaxWidths = 12, kMaxLines = 6;

// One choice out of a list. For positions `a` is the vertical operand (row or y) and `b` the
// horizontal one (column or x); widths and lines use `a` alone.
struct Alternative {
  int tag;
  double a, b;  // operands (ints carried as doubles)
};

// One put call read from its tagged list.
struct PutCall {
  // The three lists are indexed by the same ctx->alternative, so the first width belongs with the
  // first position, and so on.
  std::vector<Alternative> positions, widths, lines;
  // False for a list closed by kPtEnd, which moves the position and prints nothing.
  bool hasValue = false;
  // Text of the call for the log entries 84 and 85; it names the positions but not the widths or
  // lines.
  std::string description;
};

const char* PositionName(int tag) {
  switch (tag) {
    case kPtCell: return "CXY";
    case kPtMm: return "MXY";
    case kPtMmFrac: return "FPMXY";
    case kPtRelCell: return "RXY";
    case kPtRelMm: return "RMXY";
    case kPtRelMmFrac: return "RFPMXY";
    default: return "DUME_XY";
  }
}

// Reads the tags up to the value (left in `args` for the caller).  false
// after error 84 for a tag outside the table.
bool ReadCall(va_list& args, const char* kind, PutCall& call) {
  // Each tag decides how many arguments follow and of which type, so callers must match them
  // exactly: a millimetre fraction needs 10.0, not 10. The list is passed by reference so that the
  // caller can read the value after the tags.
  call.description = std::string("Print") + kind + " ";
  for (;;) {
    int tag = va_arg(args, int);
    switch (tag) {
      case kPtValue: call.hasValue = true; return true;
      case kPtEnd: return true;
      case kPtCell: case kPtMm: case kPtRelCell: case kPtRelMm: {
        int a = va_arg(args, int), b = va_arg(args, int);
        // The operands are taken from the list even when the alternative is dropped; otherwise the
        // next tag would be read from the wrong place.
        if (call.positions.size() < kMaxPositions) {
          call.positions.push_back({tag, double(a), double(b)});
          call.description += PrintfQStr("%s(%i,%i), ", PositionName(tag), a, b);
        }
        break;
      }
      case kPtMmFrac: case kPtRelMmFrac: {
        double a = va_arg(args, double), b = va_arg(args, double);
        if (call.positions.size() < kMaxPositions) {
          call.positions.push_back({tag, a, b});
          call.description += PrintfQStr("%s(%f,%f), ", PositionName(tag), a, b);
        }
        break;
      }
      case kPtKeep:
        if (call.positions.size() < kMaxPositions) {
          call.positions.push_back({tag, 0, 0});
          call.description += "DUME_XY, ";
        }
        break;
      case kPtWidth: case kPtLines: {
        int v = va_arg(args, int);
        auto& list = tag == kPtWidth ? call.widths : call.lines;
        if (list.size() < static_cast<std::size_t>(tag == kPtWidth ? kMaxWidths : kMaxLines))
          list.push_back({tag, double(v), 0});
        break;
      }
      case kPtWidthMm: case kPtHeightMm: {
        double v = va_arg(args, double);
        auto& list = tag == kPtWidthMm ? call.widths : call.lines;
        if (list.size() < static_cast<std::size_t>(tag == kPtWidthMm ? kMaxWidths : kMaxLines))
          list.push_back({tag, v, 0});
        break;
      }
      default:
        // The operands of an unknown tag cannot be skipped, as their number and types are unknown,
        // so the whole call is given up.
        ErrLogMessage(kLogFormat | kLogError, 84, " mrk(%i), %s", tag, call.description.c_str());
        return false;
    }
  }
}

// Falls back to the first entry when the chosen alternative is negative or past the end: with
// three entries, alternative 1 takes the second and alternative 5 the first. Null for an empty
// list.
const Alternative* Pick(const PrintContext* ctx, const std::vector<Alternative>& list) {
  if (list.empty()) return nullptr;
  std::size_t i = ctx->alternative >= 0 ? static_cast<std::size_t>(ctx->alternative) : 0;
  return &list[i < list.size() ? i : 0];
}

// 25.4 mm make one inch, so 600 dots per inch give about 23.6 dots per mm. The two directions are
// kept apart because a printer's resolutions may differ.
double DotsPerMm(bool vertical) {
  int dpi = vertical ? Printer.pixelsPerInchY : Printer.pixelsPerInchX;
  return dpi / 25.4;
}

// Applies the chosen position, width and line alternatives to the context.
void ApplyCall(PrintContext* ctx, const PutCall& call) {
  // A call without a position leaves row, column, x and y where the previous call put them.
  if (const Alternative* p = Pick(ctx, call.positions)) {
    switch (p->tag) {
      // The row counts from baseRow, but the column from the left edge of the page. With baseRow
      // 10, a cell position (2,5) gives row 12, column 5; a relative (1,3) after it gives row 13,
      // column 8.
      case kPtCell: ctx->row = ctx->baseRow + int(p->a); ctx->column = int(p->b); break;
      case kPtRelCell: ctx->row += int(p->a); ctx->column += int(p->b); break;
      case kPtMm: case kPtMmFrac:
        ctx->y = p->a * DotsPerMm(true);
        ctx->x = p->b * DotsPerMm(false);
        break;
      case kPtRelMm: case kPtRelMmFrac:
        ctx->y += p->a * DotsPerMm(true);
        ctx->x += p->b * DotsPerMm(false);
        break;
      default: break;
    }
    ctx->positionUnit = p->tag == kPtCell || p->tag == kPtRelCell ? 1 : 2;
  }
  const Alternative* w = Pick(ctx, call.widths);
  // Width and line limits are set anew on each call and fall to 0 when none is given, so a box
  // does not carry over to the next call. Either the cell field or the dots field is filled,
  // according to the tag.
  ctx->boxWidth = w && w->tag == kPtWidth ? int(w->a) : 0;
  ctx->boxWidthUnits = w && w->tag == kPtWidthMm ? w->a * DotsPerMm(false) : 0;
  ctx->widthKind = static_cast<uint8_t>(w ? w->tag : 0);
  const Alternative* l = Pick(ctx, call.lines);
  ctx->lineLimit = l && l->tag == kPtLines ? int(l->a) : 0;
  ctx->boxHeightUnits = l && l->tag == kPtHeightMm ? l->a * DotsPerMm(true) : 0;
  ctx->linesKind = static_cast<uint8_t>(l ? l->tag : 0);
}

// Writes `length` bytes at (row, column) of a layer of the current page;
// false after error 85 when the piece does not lie wholly inside the page.
bool PutPiece(PrintContext* ctx, const PutCall& call, bool templ, int row, int column, const char* text,
              int length) {
  char* layer = templ ? ctx->templ : ctx->grid;
  // Nothing is clipped: on a page 79 wide, four characters at column 75 fit, while five are
  // refused whole. A missing layer, as when no page is begun, ends in the same log entry.
  if (!layer || row < 0 || column < 0 || row >= ctx->pageHeight || column + length > ctx->pageWidth) {
    ErrLogMessage(kLogFormat | kLogError, 85, " %s", call.description.c_str());
    return false;
  }
  // Copies the characters alone, without a NUL; a layer is one block of rows with no separators.
  std::memcpy(layer + static_cast<std::size_t>(row) * ctx->pageWidth + column, text, static_cast<std::size_t>(length));
  return true;
}

// A range inside the text being laid out, not a copy, so that text must stay unchanged while the
// lines are in use.
struct TextLine {
  int start, length;
};

bool IsBreak(char c) { return c == ' ' || c == '\n'; }

// Cuts the text into lines (see the layout rules of PrintString); false
// when word wrap cannot place a line within the box or the lines pass the
// line limit.
bool CutLines(const std::string& text, bool wrap, int boxWidth, int lineLimit, std::vector<TextLine>& lines) {
  lines.clear();
  int n = static_cast<int>(text.size());
  int pos = 0;
  // One leading newline is dropped, so a text that starts with one still begins on the current
  // row.
  if (pos < n && text[pos] == '\n') ++pos;
  while (pos < n) {
    if (wrap) {
      while (pos < n && text[pos] == ' ') ++pos;
      if (pos < n && text[pos] == '\n') ++pos;
      if (pos >= n) break;
    }
    int end, next;
    if (wrap) {
      // Holds the end of the last whole word that still fits. "alpha beta gamma" in a box of 10
      // marks 5, then 10, and stops at 11, giving "alpha beta" and then "gamma".
      int lastEnd = -1;
      for (int i = pos; i <= n; ++i) {
        bool atBreak = i == n || IsBreak(text[i]);
        if (atBreak && i > pos && !IsBreak(text[i - 1])) {
          if (i - pos > boxWidth) break;
          lastEnd = i;
        }
        if (i == n || text[i] == '\n' || i - pos > boxWidth) break;
      }
      if (lastEnd < 0) {
        // No word end fits the box, as with a 12-letter word in a box of 5; LayOutText then cuts
        // the text again without wrapping.
        if (n - pos > boxWidth) return false;
        lastEnd = n;
      }
      end = lastEnd;
      next = end < n && text[end] == '\n' ? end + 1 : end;
    } else {
      std::size_t nl = text.find('\n', static_cast<std::size_t>(pos));
      int lineEnd = nl == std::string::npos ? n : static_cast<int>(nl);
      // Without wrapping, a long line is cut every boxWidth characters: "abcdefgh" in a box of 3
      // gives "abc", "def", "gh". A line of exactly boxWidth goes to the other branch, which also
      // consumes its newline, so no empty line follows it.
      if (boxWidth > 0 && lineEnd - pos > boxWidth) {
        end = pos + boxWidth;
        next = end;
      } else {
        end = lineEnd;
        next = lineEnd < n ? lineEnd + 1 : lineEnd;
        // Trailing blanks are dropped only without a box; inside one they count towards the length
        // and so affect alignment.
        if (boxWidth <= 0)
          while (end > pos && text[end - 1] == ' ') --end;
      }
    }
    lines.push_back({pos, end - pos});
    // An empty line ends the cutting: without wrapping, "a\n\nb" gives "a" and an empty line, and
    // "b" is not reached.
    if (end == pos) break;
    pos = next;
  }
  // Too many lines only change the result to false; the lines found remain in the list.
  return lineLimit <= 0 || static_cast<int>(lines.size()) <= lineLimit;
}

int LayOutText(PrintContext* ctx, const PutCall& call, std::string text, unsigned flags) {
  // The colon is added before the text is cut, so it counts towards the line length and wraps
  // together with the last word.
  if ((flags & kPtColon) && text.size() < 128) text += ':';
  // Wrapping needs a width in cells; a width in millimetres leaves boxWidth at 0 and the text is
  // cut at its newlines only.
  bool wrap = (flags & kPtWrap) && ctx->boxWidth != 0;
  std::vector<TextLine> lines;
  // The second cut has no line limit, so a text that cannot be wrapped is printed in pieces of the
  // box width. Without wrapping, a passed limit has no effect here, and all lines are printed.
  if (!CutLines(text, wrap, ctx->boxWidth, ctx->lineLimit, lines) && wrap)
    CutLines(text, false, ctx->boxWidth, 0, lines);
  int lastIndex = 0, lastLength = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    if (line.length == 0) break;
    int column = ctx->column;
    // For a 5-character line in a box of 8 at column 10, right alignment starts at 13 and centring
    // at 11. Without a box, column 20 is the position of the last character when aligned right
    // (start 16) and the middle when centred (start 18).
    if (flags & kPtRight)
      column = ctx->boxWidth ? ctx->column + ctx->boxWidth - line.length : ctx->column - line.length + 1;
    else if (flags & kPtCentre)
      column = ctx->boxWidth ? ctx->column + (ctx->boxWidth - line.length) / 2 : ctx->column - line.length / 2;
    // A refused line is logged by PutPiece and the next ones are still tried; the position moves
    // on as if it had been printed.
    PutPiece(ctx, call, flags & kPtTemplate, ctx->row + static_cast<int>(i), column, text.data() + line.start,
             line.length);
    lastIndex = static_cast<int>(i);
    lastLength = line.length;
  }
  // The next relative position counts from the last printed line, not from the first.
  ctx->row += lastIndex;
  // After left-aligned text the column stands just behind it. After right-aligned text it is the
  // start of the last line in a box, or the cell before the text without one. Centring leaves it
  // alone.
  if (flags & kPtRight)
    ctx->column += ctx->boxWidth ? ctx->boxWidth - lastLength : -lastLength;
  else if (!(flags & kPtCentre))
    ctx->column += lastLength;
  // The number of rows moved down: 0 for a single line, and also for an empty text.
  return lastIndex;
}

int PutAmount(PrintContext* ctx, const PutCall& call, double value, unsigned format) {
  char text[256];
  int width = std::clamp(static_cast<int>(format >> 12), 0, 160);
  int n = MemPrintDoubleFmt(text, value, width, format & 0xFFF);
  if (n <= 0) return 0;
  if (!PutPiece(ctx, call, false, ctx->row, ctx->column, text, n)) return 0;
  // The column moves only when the amount was placed; the result is the number of characters
  // written, or 0.
  ctx->column += n;
  return n;
}

void FreePage(PrintContext* ctx) {
  // DeklCtx points into this page's grid and slots, so it is cleared before they are freed. The
  // comparison leaves it alone when it belongs to another context's page.
  if (ctx->grid && DeklCtx.grid == ctx->grid) DeklCtx = DeklPage{};
  free_mem(&ctx->grid);
  free_mem(&ctx->templ);
  free_mem(&ctx->slots);
}

}  // namespace

// Call this first, then PrintSetTab and PrintDefinePage, then PrintBeginPage, the put calls and
// PrintEndPage for each page. The context is overwritten without freeing anything, so a page begun
// earlier must be ended before. The definitions array stays with the caller and must live as long
// as the context is used.
void InitPrint(PrintContext* ctx, int columns, int rows, int formMode, int declarationMode,
               PrintPageDefinition* definitions, int definitionBytes, const char* title) {
  if (!ctx) return;
  *ctx = PrintContext{};
  StrCopy(ctx->job.title, 70, title ? title : "");
  char today[9] = {};
  ClockDateText(today, sizeof today);
  StrCopy(ctx->job.subtitle, 70, PrintfQStr("Data opracowania - %s", FullDateQStr(today)));
  ctx->job.declarationFlag = static_cast<int16_t>(formMode ? 1 : 0);
  ctx->defaultWidth = formMode ? kFormWidth : columns;
  ctx->defaultHeight = formMode ? kFormHeight : rows;
  ctx->job.pageWidth = static_cast<int16_t>(ctx->defaultWidth);
  ctx->job.pageHeight = static_cast<int16_t>(ctx->defaultHeight);
  // Both counters start one below the first page. pageIndex advances on each attempt to begin a
  // page and chooses the definition; pagesBegun advances on success and gives the page number.
  ctx->pageIndex = ctx->pagesBegun = -1;
  ctx->declarationMode = declarationMode;
  ctx->definitions = definitions;
  // The size comes in bytes, and a remainder too small for a whole definition is ignored.
  ctx->definitionCapacity =
      definitions && definitionBytes > 0 ? definitionBytes / static_cast<int>(sizeof(PrintPageDefinition)) : 0;
  if (ctx->definitionCapacity > 0) definitions[0] = PrintPageDefinition{};
}

void PrintSetTab(PrintContext* ctx, ResourceIdFunc plainSlots, ResourceIdFunc formSlots, int slotBytes) {
  if (!ctx) return;
  // The table is chosen here and not when the page begins, so InitPrint must already have set the
  // declaration flag.
  ctx->defaultSlotTable = ctx->job.declarationFlag ? formSlots : plainSlots;
  ctx->defaultSlotBytes = slotBytes;
}

void PrintDefinePage(PrintContext* ctx, ResourceIdFunc templateResource, int width, int height, int horizontalShift,
                     int verticalShift, ResourceIdFunc plainSlots, ResourceIdFunc formSlots, int slotBytes) {
  // Definitions past the capacity are ignored without a message.
  if (!ctx || ctx->definitionCount >= ctx->definitionCapacity) return;
  bool form = ctx->job.declarationFlag != 0;
  PrintPageDefinition& d = ctx->definitions[ctx->definitionCount++];
  // Zero asks for the default size; any other width gives way to the fixed one in form mode.
  d.width = width == 0 ? ctx->defaultWidth : form ? kFormWidth : width;
  d.height = height == 0 ? ctx->defaultHeight : form ? kFormHeight : height;
  if (form) {
    d.horizontalShift = horizontalShift;
    d.verticalShift = verticalShift;
    // In form mode the template layer stays blank, since PrintBeginPage finds no resource to load.
    d.templateResource = nullptr;
    d.slotResource = formSlots;
  } else {
    // The same shifts that PrintEndPage uses for a page without a definition.
    d.horizontalShift = -1;
    d.verticalShift = 0;
    d.templateResource = templateResource;
    d.slotResource = plainSlots;
  }
  d.slotBytes = slotBytes;
  // The job keeps the largest size of all pages. PrintEndPage hands it to the sink when the first
  // page ends, so pages should be defined before that.
  ctx->job.pageWidth = static_cast<int16_t>(std::max<int>(ctx->job.pageWidth, d.width));
  ctx->job.pageHeight = static_cast<int16_t>(std::max<int>(ctx->job.pageHeight, d.height));
}

int PrintBeginPage(PrintContext* ctx) {
  if (!ctx || ctx->failed) return 0;
  FreePage(ctx);  // a page left unended is dropped, not leaked
  ++ctx->pageIndex;
  ResourceIdFunc slotTable = ctx->defaultSlotTable;
  int slotBytes = ctx->defaultSlotBytes;
  ctx->currentDefinition = nullptr;
  ctx->pageWidth = ctx->defaultWidth;
  ctx->pageHeight = ctx->defaultHeight;
  if (ctx->definitionCount > 0) {
    // Pages beyond the last definition reuse it: with two definitions, the fifth page takes the
    // second.
    PrintPageDefinition* d = &ctx->definitions[std::min(ctx->pageIndex, ctx->definitionCount - 1)];
    // A definition without its own slot table keeps the default one from PrintSetTab.
    if (d->slotResource) {
      slotTable = d->slotResource;
      slotBytes = d->slotBytes;
    }
    ctx->pageWidth = d->width;
    ctx->pageHeight = d->height;
    ctx->currentDefinition = d;
  }
  if (slotTable && slotBytes > 0) {
    ctx->slots = static_cast<unsigned char*>(take_mem(static_cast<std::size_t>(slotBytes)));
    if (!ctx->slots) return 0;
    EnvLoadBinResource(ctx->slots, slotBytes, slotTable);
  } else {
    slotBytes = 0;
  }
  // Marks the whole printout as failed, after which every further PrintBeginPage returns 0.
  if (ctx->pageWidth <= 0 || ctx->pageHeight <= 0) {
    ctx->failed = 1;
    FreePage(ctx);
    return 0;
  }
  std::size_t bytes = static_cast<std::size_t>(ctx->pageWidth) * static_cast<std::size_t>(ctx->pageHeight);
  ctx->grid = static_cast<char*>(take_mem(bytes));
  ctx->templ = static_cast<char*>(take_mem(bytes));
  if (!ctx->grid || !ctx->templ) {
    ctx->failed = 1;
    FreePage(ctx);
    return 0;
  }
  // Blanks, not zeros, so cells that no put call touches print as spaces.
  std::memset(ctx->grid, ' ', bytes);
  PrintPageDefinition* d = ctx->currentDefinition;
  if (d && d->templateResource)
    EnvLoadBinResource(ctx->templ, static_cast<int>(bytes), d->templateResource);
  else
    std::memset(ctx->templ, ' ', bytes);
  if (ctx->declarationMode) {
    // Gives the declaration code direct access to this page's buffers; FreePage withdraws it.
    DeklCtx.grid = ctx->grid;
    DeklCtx.slots = ctx->slots;
    DeklCtx.width = static_cast<uint32_t>(ctx->pageWidth);
    DeklCtx.height = static_cast<uint32_t>(ctx->pageHeight);
    // Starting at 1 means that a pre-printed page without any value still stores one row.
    DeklCtx.lastRow = 1;
    DeklCtx.slotBytes = static_cast<uint32_t>(slotBytes);
  }
  ++ctx->pagesBegun;
  return 1;
}

void PrintEndPage(PrintContext* ctx) {
  if (!ctx || !ctx->grid) return;
  // The sink is opened with the first finished page, not in InitPrint, so that the page sizes from
  // the definitions are already in the header.
  if (!PageSinkIsOpen() && PageSinkOpen(&ctx->job) != 0) ctx->failed = 1;
  if (!ctx->failed) {
    int height = ctx->pageHeight;
    // On the pre-printed form only the rows up to the last value are stored.
    if (ctx->job.declarationFlag && DeklCtx.grid == ctx->grid)
      height = std::min<int>(ctx->pageHeight, static_cast<int>(DeklCtx.lastRow));
    const PrintPageDefinition* d = ctx->currentDefinition;
    // The template goes in as the first layer and the values as the second.
    if (PageSinkWrite(&ctx->job, ctx->pagesBegun + 1, ctx->templ, ctx->grid, ctx->pageWidth, height,
                      d ? d->verticalShift : 0, d ? d->horizontalShift : -1) != 0)
      ctx->failed = 1;
  }
  // The buffers are released even when writing failed.
  FreePage(ctx);
}

int EnoughPrintSpace(PrintContext* ctx, int lines) {
  // Counts from baseRow, not from the current row: with baseRow 60 on a page of 63 rows, 3 lines
  // fit and 4 do not.
  return ctx && ctx->baseRow + lines <= ctx->pageHeight ? 1 : 0;
}

int PrintString(PrintContext* ctx, ...) {
  if (!ctx) return 0;
  va_list args;
  va_start(args, ctx);
  PutCall call;
  bool ok = ReadCall(args, "String", call);
  const char* text = nullptr;
  unsigned flags = 0;
  if (ok && call.hasValue) {
    // The text and its flags must both follow kPtValue, in this order.
    text = va_arg(args, const char*);
    flags = va_arg(args, unsigned);
  }
  va_end(args);
  if (!ok) return 0;
  // The position is applied even when no value follows, so a call that ends with kPtEnd just moves
  // the place for the next one.
  ApplyCall(ctx, call);
  if (!call.hasValue) return 0;
  return LayOutText(ctx, call, text ? text : "", flags);
}

int PrintDouble(PrintContext* ctx, ...) {
  if (!ctx) return 0;
  va_list args;
  va_start(args, ctx);
  PutCall call;
  bool ok = ReadCall(args, "Double", call);
  double value = 0;
  unsigned format = 0;
  if (ok && call.hasValue) {
    // The value must be passed as a double; an int here would be read wrongly.
    value = va_arg(args, double);
    format = va_arg(args, unsigned);
  }
  va_end(args);
  if (!ok) return 0;
  ApplyCall(ctx, call);
  if (!call.hasValue) return 0;
  return PutAmount(ctx, call, value, format);
}

int PrintField(PrintContext* ctx, ...) {
  if (!ctx) return 0;
  va_list args;
  va_start(args, ctx);
  PutCall call;
  bool ok = ReadCall(args, "Field", call);
  DbfField* field = nullptr;
  unsigned format = 0;
  if (ok && call.hasValue) {
    field = va_arg(args, DbfField*);
    format = va_arg(args, unsigned);
  }
  va_end(args);
  if (!ok) return 0;
  ApplyCall(ctx, call);
  if (!call.hasValue || !field) return 0;
  // The last argument depends on the field type: layout flags for text and dates, an amount format
  // for numbers. Other types print nothing, though the position has already been applied.
  switch (f4type(field)) {
    case 'C':
      // The length is given explicitly because field data in a record has no NUL at its end.
      return LayOutText(ctx, call, std::string(f4ptr(field), f4len(field)), format);
    case 'D': {
      char date[9] = {};
      // A date field holds eight characters, CCYYMMDD; the ninth byte of the buffer supplies the
      // NUL.
      std::memcpy(date, f4ptr(field), 8);
      return LayOutText(ctx, call, FullDateQStr(date), format);
    }
    case 'N':
      // When these bits are empty, the field's own length becomes the width and its decimals are
      // added to the format given.
      if ((format & 0xF000) == 0)
        format = PtAmount(static_cast<int>(f4len(field)), format + static_cast<unsigned>(f4decimals(field)));
      return PutAmount(ctx, call, f4double(field), format);
    default:
      return 0;
  }
}
