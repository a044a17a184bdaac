// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool: reads, checks, converts and renders puzzle collections without a display.
// This program loads no Qt: info and check, the commands run most often (and by scripts, once
// per puzzle), start as fast as a plain C program. The others run in its Qt half,
// mozaika-convert, or, needing the GUI, in mozaika-render, which take its place.

#include <cstdio>
#include <cstring>
#include <new>

#include "CollectionRead.h"
#include "Records.h"
#include "ToolTexts.h"

static int Run(int argc, char **argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(Said(ToolTexts::Usage), argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0) {
        std::fputs("mozaika-tool " MOZAIKA_VERSION "\n", stdout);
        std::fputs(Said(ToolTexts::Version), stdout);
        return 0;
    }
    const std::string cmd = argv[1];
    try {
        if (cmd == "info" || cmd == "check") {
            const std::vector<std::string> args(argv + 2, argv + argc);
            return cmd == "info" ? RunInfo(args) : RunCheck(args);
        }
        const bool gui = cmd == "render" || cmd == "import-image";
        return RunHelper(gui ? "mozaika-render" : "mozaika-convert", argv);
    } catch (const ToolFailure &e) {
        ErrLine(e.what());
        return 2;
    } catch (const std::bad_alloc &) {
        ErrLine(FillText(Said(ToolTexts::NoMemoryFor), {ValidUtf8(cmd)}));
        return 2;
    } catch (const std::exception &e) {
        ErrLine(FillText(Said(ToolTexts::Failed), {e.what()}));
        return 2;
    }
}

int main(int argc, char **argv) {
    return FinishOutput(Run(argc, argv));
}
