// The scan-line flood fill: each call takes the run through its start point and follows it
// upward and then downward, row by row; runs narrower than three pixels are neither painted
// nor followed.
#include "FloodFill.h"

#include <algorithm>
#include <optional>

namespace filters {

using vcl::TColor;
using vcl::TPoint;

namespace {

// The picture, the seed and the pen of one fill, and the runs it has painted.
struct TFill {
    const TFillRows& rows;
    const TFillSeed& seed;
    uint32_t paint;
    std::vector<TFillRun> runs;

    bool Matches(int x, int y) const { return seed.MatchesPixel(rows.Rows[y][x]); }

    // The ends of the matching run through p. Outside the picture nothing matches. A run of
    // three pixels or more is painted, as the pen's one-pixel line from l to r + 1 would be
    // in pmCopy; narrower ones stay as they are.
    std::pair<int, int> FillSpan(TPoint p)
    {
        if (p.y < 0 || p.y >= rows.Height) return {p.x + 1, p.x};
        uint32_t* row = rows.Rows[p.y];
        // Each test its own loop, with nothing but the pixel to read.
        auto exact = [want = seed.ExactPixel()](uint32_t px) { return (px & 0x00FFFFFFu) == want; };
        auto near = [s = seed](uint32_t px) { return s.MatchesPixel(px); };
        const auto [l, r] = seed.Exact() ? Ends(row, rows.Width, p.x, exact) : Ends(row, rows.Width, p.x, near);
        if (r - l >= 2) {
            std::fill(row + l, row + r + 1, paint);
            runs.push_back({p.y, l, r});
        }
        return {l, r};
    }

    // The ends of the run of pixels through x that `match`; l > r where x itself does not.
    template <class Match>
    static std::pair<int, int> Ends(const uint32_t* row, int w, int x, Match match)
    {
        int l = x;
        while (l >= 0 && l < w && match(row[l])) --l;
        int r = x + 1;
        while (r >= 0 && r < w && match(row[r])) ++r;
        return {l + 1, r - 1};
    }
};

// One pending call of the scan-line fill: the run through its start point, followed upward
// and then downward row by row. A nested fill is a further call on the work list, which so
// visits the same points in the same order as calls on the stack would, at any depth.
struct FillCall {
    enum Stage { kNewRow, kScan, kLookBack };
    int y0, l0, r0;      // the start row and its run
    int dir = -1;        // -1 on the upward pass, +1 on the downward one
    int row = 0;         // the row being scanned
    int pl = 0, pr = 0;  // the run that carries the pass on
    int cl = 0, cr = 0;  // the run of the row before
    bool found = false;  // a run of three pixels or more was found in this row
    Stage stage = kNewRow;
    int i = 0;           // the next column of the scan or of the look-back

    FillCall(TPoint start, std::pair<int, int> run)
        : y0(start.y), l0(run.first), r0(run.second), row(start.y - 1), pl(run.first), pr(run.second) {}

    // After the upward pass the downward one; false when both are done.
    bool EndPass()
    {
        if (dir > 0) return false;
        dir = 1;
        row = y0 + 1;
        pl = l0;
        pr = r0;
        stage = kNewRow;
        return true;
    }

    // Goes on until a nested fill is due (its start point) or the call ends (nothing).
    std::optional<TPoint> Advance(TFill& fill)
    {
        for (;;) {
            switch (stage) {
            case kNewRow:
                if (row < 0 || row >= fill.rows.Height) {
                    if (!EndPass()) return std::nullopt;
                    break;
                }
                cl = pl;
                cr = pr;
                found = false;
                i = cl;
                stage = kScan;
                break;
            case kScan:
                while (i <= cr) {
                    const int x = i;
                    if (!fill.Matches(x, row)) {
                        ++i;
                    } else if (found) {
                        // Only the first wide run carries the pass; every further pixel starts a fill.
                        ++i;
                        return TPoint(x, row);
                    } else {
                        const auto [l, r] = fill.FillSpan(TPoint(x, row));
                        if (r - l >= 2) {
                            pl = l;
                            pr = r;
                            found = true;
                        }
                        i = r + 1;
                    }
                }
                if (!found) {
                    if (!EndPass()) return std::nullopt;
                    break;
                }
                i = pl;
                stage = kLookBack;
                break;
            case kLookBack: {
                // What sticks out of the new run beside the previous one, on the previous row.
                const int back = row - dir;
                while (i <= pr) {
                    const int x = i;
                    if (x >= cl && x <= cr) {
                        i = cr + 1;
                    } else {
                        ++i;
                        if (fill.Matches(x, back)) return TPoint(x, back);
                    }
                }
                row += dir;
                stage = kNewRow;
                break;
            }
            }
        }
    }
};

} // namespace

std::vector<TFillRun> FloodFill(const TFillRows& rows, TPoint start, TColor pen, const TFillSeed& seed)
{
    if (start.x < 0 || start.y < 0 || start.x >= rows.Width || start.y >= rows.Height) return {};
    // A pen colour that matches would be found again in the painted runs, without end; it is
    // compared as it paints.
    const uint32_t rgb = vcl::ColorToRGB(pen);
    if (seed.MatchesSeedColor(static_cast<TColor>(rgb))) return {};
    TFill fill{rows, seed, gdi::ToQRgb(rgb), {}};
    std::vector<FillCall> calls;
    calls.emplace_back(start, fill.FillSpan(start));
    while (!calls.empty()) {
        const std::optional<TPoint> nested = calls.back().Advance(fill);
        if (nested) calls.emplace_back(*nested, fill.FillSpan(*nested));
        else calls.pop_back();
    }
    return std::move(fill.runs);
}

} // namespace filters
