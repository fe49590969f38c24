#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The table of every figure of a bench/run against its target, as Markdown.

    bench/summarize.py RESULTS_DIR

RESULTS_DIR holds what bench/run left there: the Google Benchmark programs' JSON output
(bench_NAME.json), hyperfine's (NAME.json), peak memory in KB (NAME.kb) and the peers' alternating
turns (turns-NAME: start and end time in seconds, peak memory in KB, one turn a line).
"""

import datetime
import json
import os
import platform
import statistics
import sys


def load_json(results, name):
    with open(os.path.join(results, name + ".json"), encoding="utf-8") as file:
        return json.load(file)


def benchmark_median(results, program, benchmark):
    """The median aggregate of one benchmark: (real time in ms, bytes per second or None)."""
    to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for run in load_json(results, program)["benchmarks"]:
        # A benchmark timed by the wall clock has "/real_time" after its name.
        if (run.get("run_name") in (benchmark, benchmark + "/real_time")
                and run.get("aggregate_name") == "median"):
            return run["real_time"] * to_ms[run["time_unit"]], run.get("bytes_per_second")
    raise KeyError(f"{program}: no median of {benchmark}")


def process_median_ms(results, name):
    return load_json(results, name)["results"][0]["median"] * 1000


def process_best_ms(results, name):
    return load_json(results, name)["results"][0]["min"] * 1000


def peak_mb(results, name):
    with open(os.path.join(results, name + ".kb"), encoding="utf-8") as file:
        return int(file.read().split()[0]) / 1024


def turns(results, name):
    """The alternating turns of one peer: (median wall time in ms, largest peak memory in MB)."""
    times, memory = [], []
    with open(os.path.join(results, "turns-" + name), encoding="utf-8") as file:
        for line in file:
            start, end, kb = line.split()
            times.append((float(end) - float(start)) * 1000)
            memory.append(int(kb) / 1024)
    return statistics.median(times), max(memory), len(times)


def machine():
    with open("/proc/cpuinfo", encoding="utf-8") as file:
        cpu = next((line.split(":", 1)[1].strip() for line in file if line.startswith("model name")),
                   platform.processor())
    return f"{cpu}, {os.cpu_count()} cores"


def main():
    results = sys.argv[1]
    rows = []

    def row(figure, value, unit, target, holds):
        rows.append((figure, f"{value:.3g} {unit}" if value < 1000 else f"{value:.0f} {unit}",
                     target, "yes" if holds else "**no**"))

    def at_most(figure, value, unit, limit):
        row(figure, value, unit, f"≤ {limit:g} {unit}", value <= limit)

    def at_least(figure, value, unit, limit):
        row(figure, value, unit, f"≥ {limit:g} {unit}", value >= limit)

    layout_ms, _ = benchmark_median(results, "bench_preview", "BM_RefreshPreviewLayout")
    paint_ms, _ = benchmark_median(results, "bench_preview", "BM_RefreshPreviewLayoutAndPaint")
    at_most("refreshPreview: layout of the control records", layout_ms * 1000, "µs", 200)
    at_most("refreshPreview: layout and painting at real size", paint_ms, "ms", 4)

    for figure, benchmark in [
        ("label file load, 2,000-line song lists", "BM_LabelFileLoad/2000"),
        ("label file save, 2,000-line song lists", "BM_LabelFileSave/2000"),
        ("CSV load, 2,000-line song lists", "BM_CsvLoad/2000"),
        ("CSV save, 65-line song lists (the most it writes)", "BM_CsvSave/65"),
        ("CP932 encode", "BM_Cp932Encode"),
        ("CP932 decode", "BM_Cp932Decode"),
    ]:
        _, rate = benchmark_median(results, "bench_files", benchmark)
        at_least(figure, rate / 1e6, "MB/s", 20)

    # Linear readers take 16 times as long for 16 million characters as for 1 million, somewhat
    # more where the larger input no longer fits the caches; one that is quadratic somewhere takes
    # 256 times.
    for reader, benchmark, kinds in [
        ("CSV", "BM_CsvDecodeHostile", ["unclosed quotes", "doubled quotes", "unclosed, then pairs",
                                        "commas", "lone quote a line"]),
        ("label file", "BM_LabelFileDecodeHostile", ["unclosed title", "quotes", "blanks",
                                                     "line feeds", "long number"]),
    ]:
        for kind, name in enumerate(kinds):
            small, _ = benchmark_median(results, "bench_files", f"{benchmark}/{kind}/1000000")
            large, _ = benchmark_median(results, "bench_files", f"{benchmark}/{kind}/16000000")
            at_most(f"{reader} reader, {name}: time for 16 M characters / 1 M", large / small,
                    "×", 40)

    for figure, benchmark, limit in [
        ("database window: search from the start", "BM_WindowSearchFromStart", 30),
        ("database window: search onward", "BM_WindowSearchOnward", 30),
        ("database window: add", "BM_WindowAdd", 5),
        ("database window: delete", "BM_WindowDelete", 5),
        ("database window of 1,000,000 records: add", "BM_WindowAddMillion", 5),
        ("database window of 1,000,000 records: delete", "BM_WindowDeleteMillion", 5),
    ]:
        at_most(figure, benchmark_median(results, "bench_database", benchmark)[0], "ms", limit)
    for figure, benchmark, limit in [
        ("track import: the tags of a folder of 1,000 audio files", "BM_ReadAudioFolder", 1000),
        # Without a visible delay: within one frame of a 60 Hz screen.
        ("song dialog: total and overflow of a 2,000-line list", "BM_SongDialogTotals/2000", 16),
        ("status bar: tape totals of two 2,000-line lists", "BM_TapeTotals/2000", 16),
    ]:
        at_most(figure, benchmark_median(results, "bench_tracks", benchmark)[0], "ms", limit)
    for engine, arg in [("SQLite", 0), ("PostgreSQL", 1)]:
        for figure, benchmark, limit in [
            ("library of 100,000 labels: search for a song", f"BM_LibrarySearchSong/postgres:{arg}",
             50),
            ("library: add a folder of 10,000 label files",
             f"BM_LibraryAddFolder/postgres:{arg}/iterations:3", 10000),
        ]:
            at_most(f"{figure} ({engine})",
                    benchmark_median(results, "bench_library", benchmark)[0], "ms", limit)
    open_ms, _ = benchmark_median(results, "bench_database", "BM_WindowOpen")
    rows.append(("database window: open", f"{open_ms:.3g} ms", "none", "–"))

    for figure, name, limit in [
        ("`--export` PDF", "export-pdf", 100),
        ("`--export` PDF `--with-picture`", "export-pdf-picture", 100),
        ("`--export` PNG 300 dpi", "export-png", 200),
        ("`--export` PNG 300 dpi `--with-picture`", "export-png-picture", 200),
        ("`--screenshot` (start-up to the first painted preview)", "screenshot", 300),
    ]:
        # The fastest run shows what the machine gives when nothing else runs on it.
        median = process_median_ms(results, name)
        rows.append((figure + ", wall time",
                     f"{median:.0f} ms (fastest {process_best_ms(results, name):.0f} ms)",
                     f"≤ {limit} ms", "yes" if median <= limit else "**no**"))
    for figure, name in [
        ("`--export` PDF", "export-pdf"),
        ("`--export` PDF `--with-picture`", "export-pdf-picture"),
        ("`--export` PNG 300 dpi", "export-png"),
        ("`--export` PNG 300 dpi `--with-picture`", "export-png-picture"),
    ]:
        row(figure + ", peak memory", peak_mb(results, name), "MB", "< 80 MB",
            peak_mb(results, name) < 80)
    # The PNG export in bands: at most rsvg-convert's peak on the same card at 300 dpi, and at
    # most 120 MB at 1200 dpi.
    rsvg_300_mb = peak_mb(results, "rsvg-png-300")
    for dpi in (72, 300, 600, 1200):
        figure = f"`--export` PNG {dpi} dpi `--with-picture`, peak memory"
        value = peak_mb(results, f"png-{dpi}")
        if dpi == 300:
            row(figure, value, "MB", f"≤ rsvg-convert at 300 dpi ({rsvg_300_mb:.3g} MB)",
                value <= rsvg_300_mb)
        elif dpi == 1200:
            at_most(figure, value, "MB", 120)
        else:
            rows.append((figure, f"{value:.3g} MB", "none", "–"))
    rows.append(("`--screenshot`, peak memory", f"{peak_mb(results, 'screenshot'):.3g} MB",
                 "none", "–"))

    plimo_ms, plimo_mb, count = turns(results, "plimo")
    rsvg_ms, rsvg_mb, _ = turns(results, "rsvg-convert")
    inkscape_ms, inkscape_mb, _ = turns(results, "inkscape")
    at_most("peers: time plimo / rsvg-convert", plimo_ms / rsvg_ms, "×", 1.0)
    at_most("peers: time plimo / inkscape", plimo_ms / inkscape_ms, "×", 0.25)
    at_most("peers: peak memory plimo − rsvg-convert", plimo_mb - rsvg_mb, "MB", 40)

    print(f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, {machine()}")
    print()
    print("| figure | median | target | holds |")
    print("|---|---|---|---|")
    for figure, value, target, holds in rows:
        print(f"| {figure} | {value} | {target} | {holds} |")
    print()
    print(f"Peers, medians of {count} alternating turns:")
    print()
    print("| program | wall time | peak memory |")
    print("|---|---|---|")
    for name, ms, mb in [("plimo --export", plimo_ms, plimo_mb),
                         ("rsvg-convert -f pdf", rsvg_ms, rsvg_mb),
                         ("inkscape --export-type=pdf", inkscape_ms, inkscape_mb)]:
        print(f"| {name} | {ms:.1f} ms | {mb:.1f} MB |")
    print()
    print("The PNG export beside rsvg-convert on the same card (hyperfine medians; peak of five runs):")
    print()
    print("| dpi | plimo --export, wall time | plimo peak memory | rsvg-convert, wall time "
          "| rsvg-convert peak memory |")
    print("|---|---|---|---|---|")
    for dpi in (72, 300, 600, 1200):
        timed = {result["command"]: result["median"] * 1000
                 for result in load_json(results, f"png-{dpi}")["results"]}
        print(f"| {dpi} | {timed['plimo']:.0f} ms | {peak_mb(results, f'png-{dpi}'):.1f} MB "
              f"| {timed['rsvg-convert']:.0f} ms | {peak_mb(results, f'rsvg-png-{dpi}'):.1f} MB |")
    print()
    help_ms = process_median_ms(results, "help")
    dump_ms = process_median_ms(results, "dump")
    print(f"Start-up in parts: `--help` (the process and its libraries) {help_ms:.1f} ms, "
          f"`--dump` (a Qt core application and the label's load) {dump_ms:.1f} ms, "
          f"`--screenshot` {process_median_ms(results, 'screenshot'):.1f} ms.")


if __name__ == "__main__":
    main()
