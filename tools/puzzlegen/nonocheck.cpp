// Drawing-time checker for the puzzle sources: proves a picture unique by line
// solving (falling back to a bounded search), and with --fix nudges a picture a
// few cells at a time until line solving alone completes it.
//
//   nonocheck FILE.txt...          one line per file: status, unknowns, clue counts
//   nonocheck --fix FILE.txt...    rewrite the pictures that line solving leaves open
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Mask = uint32_t;  // bit 0 background, bit c colour c

struct Clue {
    int len;
    int col;
};

struct Source {
    std::vector<std::string> header;
    std::map<char, int> charToColor;
    std::map<int, char> colorToChar;
    std::vector<std::vector<int>> pic;  // [y][x]
    int w = 0, h = 0;
    std::string name;
};

bool readSource(const std::string &path, Source &s, std::string &err)
{
    std::ifstream in(path);
    if (!in) {
        err = "cannot open";
        return false;
    }
    std::string line;
    bool inHeader = true;
    std::vector<std::string> rows;
    std::string palette;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (inHeader) {
            if (line.empty()) {
                inHeader = false;
                continue;
            }
            s.header.push_back(line);
            if (line.rfind("palette:", 0) == 0)
                palette = line.substr(8);
            if (line.rfind("name:", 0) == 0) {
                s.name = line.substr(5);
                while (!s.name.empty() && s.name.front() == ' ')
                    s.name.erase(s.name.begin());
            }
        } else if (!line.empty()) {
            rows.push_back(line);
        }
    }
    if (palette.empty()) {
        s.charToColor['#'] = 1;
        s.colorToChar[1] = '#';
        for (int c = 1; c <= 17; ++c) {
            s.charToColor[char('a' + c - 1)] = c;
            if (c != 1)
                s.colorToChar[c] = char('a' + c - 1);
        }
    } else {
        std::istringstream ps(palette);
        std::string item;
        while (ps >> item) {
            if (item.size() < 3 || item[1] != '=') {
                err = "bad palette item " + item;
                return false;
            }
            int c = std::stoi(item.substr(2));
            s.charToColor[item[0]] = c;
            if (!s.colorToChar.count(c))
                s.colorToChar[c] = item[0];
        }
    }
    if (rows.empty()) {
        err = "no picture";
        return false;
    }
    s.h = int(rows.size());
    s.w = int(rows[0].size());
    for (auto &r : rows) {
        if (int(r.size()) != s.w) {
            err = "ragged picture";
            return false;
        }
        std::vector<int> v;
        for (char ch : r) {
            if (ch == '.' || ch == ' ')
                v.push_back(0);
            else if (s.charToColor.count(ch))
                v.push_back(s.charToColor[ch]);
            else {
                err = std::string("unknown character ") + ch;
                return false;
            }
        }
        s.pic.push_back(v);
    }
    return true;
}

void writeSource(const std::string &path, const Source &s)
{
    std::ofstream out(path);
    for (auto &l : s.header)
        out << l << "\n";
    out << "\n";
    for (auto &r : s.pic) {
        for (int v : r)
            out << (v == 0 ? '.' : s.colorToChar.at(v));
        out << "\n";
    }
}

std::vector<Clue> cluesOf(const std::vector<int> &line)
{
    std::vector<Clue> c;
    int n = int(line.size());
    for (int i = 0; i < n;) {
        if (line[i] == 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && line[j] == line[i])
            ++j;
        c.push_back({j - i, line[i]});
        i = j;
    }
    return c;
}

// Computes for every cell of one line the values still possible; false on contradiction.
class LineSolver {
public:
    bool solve(const std::vector<Clue> &cl, const Mask *cells, int stride, int n, Mask *out)
    {
        int k = int(cl.size());
        // per block, prefix counts of the cells that cannot take its colour
        noCol.assign(size_t(k) * (n + 1), 0);
        for (int j = 0; j < k; ++j) {
            int *p = &noCol[size_t(j) * (n + 1)];
            Mask b = Mask(1) << cl[j].col;
            for (int i = 0; i < n; ++i)
                p[i + 1] = p[i] + ((cells[i * stride] & b) ? 0 : 1);
        }
        auto runOk = [&](int j, int s, int e) {  // cells [s,e) can hold block j
            const int *p = &noCol[size_t(j) * (n + 1)];
            return p[e] - p[s] == 0;
        };
        int W = n + 2;
        // F[j][i]: blocks 0..j-1 fit into [0,i). G: and cell i-1 is background (or i==0).
        F.assign(size_t(k + 1) * W, 0);
        G.assign(size_t(k + 1) * W, 0);
        F[0] = G[0] = 1;
        for (int j = 0; j <= k; ++j) {
            for (int i = 1; i <= n; ++i) {
                char g = (cells[(i - 1) * stride] & 1) && F[size_t(j) * W + i - 1];
                char e = 0;
                if (j > 0) {
                    int L = cl[j - 1].len, s = i - L;
                    if (s >= 0 && runOk(j - 1, s, i)) {
                        if (j == 1)
                            e = F[0 * W + s];
                        else if (cl[j - 2].col == cl[j - 1].col)
                            e = G[size_t(j - 1) * W + s];
                        else
                            e = F[size_t(j - 1) * W + s];
                    }
                }
                G[size_t(j) * W + i] = g;
                F[size_t(j) * W + i] = g || e;
            }
        }
        if (!F[size_t(k) * W + n])
            return false;
        // B[j][i]: blocks j..k-1 fit into [i,n). BG: and cell i is background (or i==n).
        B.assign(size_t(k + 1) * W, 0);
        BG.assign(size_t(k + 1) * W, 0);
        B[size_t(k) * W + n] = BG[size_t(k) * W + n] = 1;
        for (int j = k; j >= 0; --j) {
            for (int i = n - 1; i >= 0; --i) {
                char g = (cells[i * stride] & 1) && B[size_t(j) * W + i + 1];
                char e = 0;
                if (j < k) {
                    int L = cl[j].len, en = i + L;
                    if (en <= n && runOk(j, i, en)) {
                        if (j == k - 1)
                            e = B[size_t(k) * W + en];
                        else if (cl[j + 1].col == cl[j].col)
                            e = BG[size_t(j + 1) * W + en];
                        else
                            e = B[size_t(j + 1) * W + en];
                    }
                }
                BG[size_t(j) * W + i] = g;
                B[size_t(j) * W + i] = g || e;
            }
        }
        for (int i = 0; i < n; ++i)
            out[i] = 0;
        // background at i
        for (int i = 0; i < n; ++i) {
            if (!(cells[i * stride] & 1))
                continue;
            for (int j = 0; j <= k; ++j)
                if (F[size_t(j) * W + i] && B[size_t(j) * W + i + 1]) {
                    out[i] |= 1;
                    break;
                }
        }
        // block j placed on [s, s+L)
        diff.assign(size_t(k) * (n + 1), 0);
        for (int j = 0; j < k; ++j) {
            int L = cl[j].len;
            int *d = &diff[size_t(j) * (n + 1)];
            for (int s = 0; s + L <= n; ++s) {
                int en = s + L;
                if (!runOk(j, s, en))
                    continue;
                bool pre = j == 0 ? F[s] != 0
                                  : (cl[j - 1].col == cl[j].col ? G[size_t(j) * W + s] != 0
                                                                : F[size_t(j) * W + s] != 0);
                if (!pre)
                    continue;
                bool post = j == k - 1 ? B[size_t(k) * W + en] != 0
                                       : (cl[j + 1].col == cl[j].col ? BG[size_t(j + 1) * W + en] != 0
                                                                     : B[size_t(j + 1) * W + en] != 0);
                if (!post)
                    continue;
                d[s] += 1;
                d[en] -= 1;
            }
            int run = 0;
            Mask b = Mask(1) << cl[j].col;
            for (int i = 0; i < n; ++i) {
                run += d[i];
                if (run > 0)
                    out[i] |= b;
            }
        }
        for (int i = 0; i < n; ++i)
            if (!out[i])
                return false;
        return true;
    }

private:
    std::vector<int> noCol, diff;
    std::vector<char> F, G, B, BG;
};

struct Puzzle {
    int w, h;
    std::vector<std::vector<Clue>> rows, cols;
    Mask all = 1;
};

Puzzle makePuzzle(const std::vector<std::vector<int>> &pic)
{
    Puzzle p;
    p.h = int(pic.size());
    p.w = int(pic[0].size());
    for (int y = 0; y < p.h; ++y)
        p.rows.push_back(cluesOf(pic[y]));
    for (int x = 0; x < p.w; ++x) {
        std::vector<int> col;
        for (int y = 0; y < p.h; ++y)
            col.push_back(pic[y][x]);
        p.cols.push_back(cluesOf(col));
    }
    for (auto &r : pic)
        for (int v : r)
            p.all |= Mask(1) << v;
    return p;
}

// Grid is [x*h + y]. Returns -1 contradiction, else the number of unknown cells left.
int propagate(const Puzzle &p, std::vector<Mask> &g, LineSolver &ls, std::vector<char> rowDirty,
              std::vector<char> colDirty, long *work = nullptr)
{
    std::vector<Mask> tmp(std::max(p.w, p.h));
    bool any = true;
    while (any) {
        any = false;
        for (int y = 0; y < p.h; ++y) {
            if (!rowDirty[y])
                continue;
            rowDirty[y] = 0;
            if (work)
                ++*work;
            if (!ls.solve(p.rows[y], &g[y], p.h, p.w, tmp.data()))
                return -1;
            for (int x = 0; x < p.w; ++x) {
                Mask &c = g[size_t(x) * p.h + y];
                Mask nv = c & tmp[x];
                if (nv != c) {
                    c = nv;
                    colDirty[x] = 1;
                    any = true;
                }
            }
        }
        for (int x = 0; x < p.w; ++x) {
            if (!colDirty[x])
                continue;
            colDirty[x] = 0;
            if (work)
                ++*work;
            if (!ls.solve(p.cols[x], &g[size_t(x) * p.h], 1, p.h, tmp.data()))
                return -1;
            for (int y = 0; y < p.h; ++y) {
                Mask &c = g[size_t(x) * p.h + y];
                Mask nv = c & tmp[y];
                if (nv != c) {
                    c = nv;
                    rowDirty[y] = 1;
                    any = true;
                }
            }
        }
    }
    int unknown = 0;
    for (Mask m : g)
        if (m & (m - 1))
            ++unknown;
    return unknown;
}

int lineSolve(const Puzzle &p, std::vector<Mask> &g, LineSolver &ls, long *work = nullptr)
{
    g.assign(size_t(p.w) * p.h, p.all);
    return propagate(p, g, ls, std::vector<char>(p.h, 1), std::vector<char>(p.w, 1), work);
}

// Counts solutions up to 2 by depth-first search over line-solved states.
int countSolutions(const Puzzle &p, std::vector<Mask> g, LineSolver &ls, long &nodes, long limit)
{
    if (++nodes > limit)
        return -1;
    int best = -1, bestBits = 99;
    for (int i = 0; i < int(g.size()); ++i) {
        Mask m = g[i];
        if (m & (m - 1)) {
            int b = __builtin_popcount(m);
            if (b < bestBits) {
                bestBits = b;
                best = i;
            }
        }
    }
    if (best < 0)
        return 1;
    int total = 0;
    Mask m = g[best];
    for (int c = 0; c < 18; ++c) {
        if (!(m & (Mask(1) << c)))
            continue;
        std::vector<Mask> t = g;
        t[best] = Mask(1) << c;
        std::vector<char> rd(p.h, 0), cd(p.w, 0);
        rd[best % p.h] = 1;
        cd[best / p.h] = 1;
        int r = propagate(p, t, ls, rd, cd);
        if (r < 0)
            continue;
        int n = countSolutions(p, t, ls, nodes, limit);
        if (n < 0)
            return -1;
        total += n;
        if (total >= 2)
            return 2;
    }
    return total;
}

int maxClues(const Puzzle &p)
{
    size_t m = 0;
    for (auto &r : p.rows)
        m = std::max(m, r.size());
    for (auto &c : p.cols)
        m = std::max(m, c.size());
    return int(m);
}

// Greedy repair: try changing single undecided cells to a neighbour's value and keep the
// change that leaves the fewest unknowns, until line solving completes the picture.
bool fix(Source &s, int maxFlips, std::mt19937 &rng, int &flips)
{
    LineSolver ls;
    flips = 0;
    std::set<int> touched;
    while (true) {
        Puzzle p = makePuzzle(s.pic);
        std::vector<Mask> g;
        int unk = lineSolve(p, g, ls);
        if (unk == 0)
            return true;
        if (flips >= maxFlips)
            return false;
        std::vector<std::pair<int, int>> cand;  // (cell index x*h+y, new value)
        for (int x = 0; x < s.w; ++x)
            for (int y = 0; y < s.h; ++y) {
                Mask m = g[size_t(x) * s.h + y];
                if (!(m & (m - 1)))
                    continue;
                int cur = s.pic[y][x];
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                std::vector<int> seen;
                for (int d = 0; d < 4; ++d) {
                    int nx = x + dx[d], ny = y + dy[d];
                    int v = (nx < 0 || ny < 0 || nx >= s.w || ny >= s.h) ? 0 : s.pic[ny][nx];
                    if (v != cur && std::find(seen.begin(), seen.end(), v) == seen.end()) {
                        seen.push_back(v);
                        cand.push_back({x * s.h + y, v});
                    }
                }
            }
        if (cand.empty())
            return false;
        std::shuffle(cand.begin(), cand.end(), rng);
        size_t limit = s.w * s.h > 2500 ? 200 : 2000;
        if (cand.size() > limit)
            cand.resize(limit);
        // Fewest unknowns first; among equals the change that agrees most with the
        // surrounding cells, so repairs smooth edges instead of scattering dots.
        long bestScore = 0;
        int bestIdx = -1;
        for (size_t i = 0; i < cand.size(); ++i) {
            int x = cand[i].first / s.h, y = cand[i].first % s.h;
            if (touched.count(cand[i].first))
                continue;
            int old = s.pic[y][x];
            s.pic[y][x] = cand[i].second;
            Puzzle q = makePuzzle(s.pic);
            std::vector<Mask> g2;
            int u = maxClues(q) > 25 ? -1 : lineSolve(q, g2, ls);
            s.pic[y][x] = old;
            if (u < 0)
                continue;
            int agree = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy)
                        continue;
                    int nx = x + dx, ny = y + dy;
                    int v = (nx < 0 || ny < 0 || nx >= s.w || ny >= s.h) ? 0 : s.pic[ny][nx];
                    agree += v == cand[i].second;
                }
            long score = long(u) * 16 - agree * 3;
            if (bestIdx < 0 || score < bestScore) {
                bestScore = score;
                bestIdx = int(i);
            }
        }
        if (bestIdx < 0)
            return false;
        touched.insert(cand[bestIdx].first);
        int x = cand[bestIdx].first / s.h, y = cand[bestIdx].first % s.h;
        s.pic[y][x] = cand[bestIdx].second;
        ++flips;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    bool doFix = false;
    int maxFlips = 60;
    long searchLimit = 20000;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fix")
            doFix = true;
        else if (a.rfind("--max-flips=", 0) == 0)
            maxFlips = std::stoi(a.substr(12));
        else if (a.rfind("--search-limit=", 0) == 0)
            searchLimit = std::stol(a.substr(15));
        else
            files.push_back(a);
    }
    std::mt19937 rng(12345);
    int bad = 0;
    LineSolver ls;
    for (auto &f : files) {
        Source s;
        std::string err;
        if (!readSource(f, s, err)) {
            std::printf("%s: ERROR %s\n", f.c_str(), err.c_str());
            ++bad;
            continue;
        }
        if (doFix) {
            rng.seed(12345);  // the same repair for a file whatever else is on the command line
            int flips = 0;
            bool ok = fix(s, maxFlips, rng, flips);
            if (flips > 0)
                writeSource(f, s);
            std::printf("%s: %s after %d changes\n", f.c_str(), ok ? "fixed" : "STILL OPEN", flips);
            if (!ok)
                ++bad;
            continue;
        }
        Puzzle p = makePuzzle(s.pic);
        std::vector<Mask> g;
        long work = 0;
        int unk = lineSolve(p, g, ls, &work);
        std::string status;
        if (unk == 0)
            status = "unique lines";
        else if (unk < 0)
            status = "CONTRADICTION";
        else {
            long nodes = 0;
            int n = countSolutions(p, g, ls, nodes, searchLimit);
            status = n == 1 ? "unique search" : n == 2 ? "MULTIPLE" : n == 0 ? "NONE" : "UNDECIDED";
            status += " (open " + std::to_string(unk) + ", nodes " + std::to_string(nodes) + ")";
        }
        int colours = __builtin_popcount(p.all & ~Mask(1));
        int mc = maxClues(p);
        std::printf("%s: %dx%d colours %d maxclues %d work %ld %s%s\n", f.c_str(), p.w, p.h, colours,
                    mc, work, status.c_str(), mc > 25 ? " TOO-MANY-CLUES" : "");
        if (status.rfind("unique", 0) != 0 || mc > 25)
            ++bad;
    }
    return bad ? 1 : 0;
}
