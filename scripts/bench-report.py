#!/usr/bin/env python3
"""Runs the benchmark three times at device pixel ratio 1 (with the
fresh-process probes) and three times at ratio 2 (QT_SCALE_FACTOR=2, the
drawing and display-size benchmarks), and writes what they measured into
docs/performance.md between its report markers: the machine, the commit
measured, the target tables of every run side by side, and every benchmark's
median with the spread of the runs. No figure in that part is written by hand.

Usage: scripts/bench-report.py [--runs N] [--build DIR] [--no-write]
The raw output of each run is kept in DIR/report/.
"""

import argparse
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
DOC = ROOT / "docs" / "performance.md"
BEGIN = "<!-- bench-report:begin -->"
END = "<!-- bench-report:end -->"
RATIO2_FILTER = "(Replot|DisplaySize|Floor)/"


def run_bench(binary, out_dir, tag, extra_env, args):
    json_path = out_dir / f"{tag}.json"
    text_path = out_dir / f"{tag}.txt"
    env = dict(os.environ)
    env.update({"QT_QPA_PLATFORM": "offscreen", "QT_FONT_DPI": "96", "LC_ALL": "C.UTF-8"})
    env.update(extra_env)
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = runtime
        with open("/proc/loadavg") as f:
            load_before = f.read().split()[0]
        result = subprocess.run(
            [str(binary), "--benchmark_color=false", f"--benchmark_out={json_path}",
             "--benchmark_out_format=json"] + args,
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
        with open("/proc/loadavg") as f:
            load_after = f.read().split()[0]
    text_path.write_text(result.stdout)
    if result.returncode != 0:
        sys.exit(f"{tag}: the benchmark ended with status {result.returncode}; see {text_path}")
    return json.loads(json_path.read_text()), result.stdout, (load_before, load_after)


def medians_ms(report):
    """Each benchmark's median over its repetitions, in ms."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    out = {}
    for b in report["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            out[b["run_name"]] = b["real_time"] * scale[b["time_unit"]]
    return out


def target_rows(text):
    """The rows of the table the benchmark prints against its targets."""
    rows = []
    started = False
    for line in text.splitlines():
        if line.startswith("| Measurement | Result | Target | Met |"):
            started = True
            continue
        if not started or not line.startswith("| ") or line.startswith("|---"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split(" | ")]
        if len(cells) == 4:
            rows.append(cells)
    missed = re.search(r"^(\d+) target\(s\) missed", text, re.M)
    return rows, int(missed.group(1)) if missed else None


def machine():
    cpu = "unknown"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    memory = "unknown"
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal:"):
                memory = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
    return os.cpu_count(), cpu, memory


def commit():
    head = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE,
                          text=True, check=False).stdout.strip()
    dirty = subprocess.run(["git", "-C", str(ROOT), "status", "--porcelain", "--", "src", "bench", "tests"],
                           stdout=subprocess.PIPE, text=True, check=False).stdout.strip()
    return head + (" with uncommitted changes to the sources" if dirty else "")


def spread(values):
    values = sorted(values)
    mid = values[len(values) // 2] if len(values) % 2 else (values[len(values) // 2 - 1] + values[len(values) // 2]) / 2
    return mid, values[0], values[-1]


def fmt(v):
    return f"{v:.3f}" if v < 10 else f"{v:.2f}" if v < 100 else f"{v:.1f}"


def targets_table(title, runs):
    lines = [f"#### {title}", ""]
    header = "| Measurement | " + " | ".join(f"run {i + 1}" for i in range(len(runs))) + " | Target | Met in every run |"
    lines += [header, "|---|" + "---:|" * len(runs) + "---:|:---:|"]
    order = []
    by_run = []
    for rows, _ in runs:
        table = {}
        for what, result, target, met in rows:
            if what not in table:
                table[what] = (result, target, met)
                if what not in order:
                    order.append(what)
        by_run.append(table)
    for what in order:
        results = [t.get(what, ("-", "", ""))[0] for t in by_run]
        target = next((t[what][1] for t in by_run if what in t), "")
        mets = [t[what][2] for t in by_run if what in t]
        if target.strip() == "":
            met = ""
        else:
            met = "yes" if all(m == "yes" for m in mets) else "**no**"
        lines.append(f"| {what} | " + " | ".join(results) + f" | {target} | {met} |")
    missed = [str(m) if m is not None else "?" for _, m in runs]
    lines += ["", "Targets missed in the runs: " + ", ".join(missed) + ".", ""]
    return lines


def all_table(ratio1, ratio2):
    names = sorted(set().union(*[r.keys() for r in ratio1], *[r.keys() for r in ratio2]))
    lines = ["| Benchmark | ratio 1: median ms | spread | ratio 2: median ms | spread |",
             "|---|---:|---:|---:|---:|"]
    for name in names:
        cells = []
        for runs in (ratio1, ratio2):
            values = [r[name] for r in runs if name in r]
            if len(values) == len(runs) and values:
                mid, lo, hi = spread(values)
                cells += [fmt(mid), f"{fmt(lo)} to {fmt(hi)}"]
            else:
                cells += ["", ""]
        lines.append(f"| `{name}` | " + " | ".join(cells) + " |")
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--no-write", action="store_true")
    parser.add_argument("--insert", action="store_true",
                        help="only put the last report written in the build folder into the document")
    parser.add_argument("--from-saved", metavar="COMMIT",
                        help="write the report from the runs kept in the build folder, made of COMMIT, "
                             "instead of running the benchmark")
    options = parser.parse_args()
    if options.insert:
        insert((ROOT / options.build / "report" / "report.md").read_text())
        return
    if options.from_saved:
        out_dir = ROOT / options.build / "report"
        saved = {1: [], 2: []}
        for ratio in (1, 2):
            i = 1
            while (out_dir / f"ratio{ratio}-run{i}.txt").exists():
                text = (out_dir / f"ratio{ratio}-run{i}.txt").read_text()
                if "target(s) missed" not in text:
                    break  # a run that did not finish
                report = json.loads((out_dir / f"ratio{ratio}-run{i}.json").read_text())
                saved[ratio].append((medians_ms(report), target_rows(text)))
                i += 1
        started = time.strftime("%Y-%m-%d %H:%M UTC",
                                time.gmtime((out_dir / "ratio1-run1.json").stat().st_mtime))
        x11 = (out_dir / "x11.txt").read_text() if (out_dir / "x11.txt").exists() else ""
        block = report_block(saved[1], saved[2], [], started, options.from_saved, x11)
        (out_dir / "report.md").write_text(block)
        if options.no_write:
            print(block)
        else:
            insert(block)
        return

    build = ROOT / options.build
    subprocess.run(["bash", str(ROOT / "scripts" / "build.sh"), str(build)], check=True)
    binary = build / "bench" / "quillmark_bench"
    out_dir = build / "report"
    out_dir.mkdir(exist_ok=True)

    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    measured = commit()
    ratio1, ratio2, loads = [], [], []
    for i in range(options.runs):
        report, text, load = run_bench(binary, out_dir, f"ratio1-run{i + 1}", {}, [])
        ratio1.append((medians_ms(report), target_rows(text)))
        loads.append(load)
    for i in range(options.runs):
        report, text, load = run_bench(binary, out_dir, f"ratio2-run{i + 1}", {"QT_SCALE_FACTOR": "2"},
                                       ["--no-probes", f"--benchmark_filter={RATIO2_FILTER}"])
        ratio2.append((medians_ms(report), target_rows(text)))
        loads.append(load)

    with open("/proc/loadavg") as f:
        load_before = f.read().split()[0]
    x11 = run_x11(build, out_dir)
    with open("/proc/loadavg") as f:
        loads.append((load_before, f.read().split()[0]))
    block = report_block(ratio1, ratio2, loads, started, measured, x11)
    (out_dir / "report.md").write_text(block)
    if options.no_write:
        print(block)
        return
    insert(block)


def run_x11(build, out_dir):
    """The start-up and animation table of bench/startup_x.py, or a line
    saying why there is none."""
    text_path = out_dir / "x11.txt"
    result = subprocess.run(
        ["/usr/bin/python3", str(ROOT / "bench" / "startup_x.py"), "--program", str(build / "quillmark"),
         "--bare", str(build / "bench" / "quillmark_bare_window")],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    text = result.stdout if result.returncode == 0 else f"Not measured: {result.stdout.strip().splitlines()[-1:]}\n"
    text_path.write_text(text)
    return text


def x11_lines(text):
    if not text:
        return []
    return ["#### On a real X server (Xvfb), fresh processes", "",
            "Start-up lasts from the launch until the main window is mapped and has answered two `_NET_WM_PING`s "
            "sent one after the other after that (the toolkit answers a ping before it handles the expose read "
            "with it; the second answer comes after the first frame is painted), 7 starts of each, interleaved; "
            "the animation is "
            "Ctrl+Space on slot a of Sine at 300 %, frames counted by XDamage over 5 s, 3 runs.", "",
            text.rstrip("\n"), ""]


def report_block(ratio1, ratio2, loads, started, measured, x11=""):
    cores, cpu, memory = machine()
    all_loads = [float(x) for pair in loads for x in pair]
    load = (f"load average (1 min) between {min(all_loads):.1f} and {max(all_loads):.1f} at the starts and ends "
            "of the runs" if all_loads else "load average not recorded")
    lines = [BEGIN, "",
             "Written by `scripts/bench-report.py` from the benchmark's own output; do not edit by hand.", "",
             f"- Commit measured: {measured}; the first run ended {started}.",
             f"- Machine: {cores} logical processors (`os.cpu_count()`), \"{cpu}\", {memory} of memory; "
             f"{load}.",
             f"- {len(ratio1)} run(s) at device pixel ratio 1 (every benchmark and the fresh-process probes) and "
             f"{len(ratio2)} at ratio 2 (`QT_SCALE_FACTOR=2`, the benchmarks matching `{RATIO2_FILTER}`); each "
             "figure of a run is the median of its 5 repetitions.", ""]
    lines += targets_table("Targets, device pixel ratio 1", [t for _, t in ratio1])
    lines += targets_table("Targets, device pixel ratio 2", [t for _, t in ratio2])
    lines += x11_lines(x11)
    lines += ["#### Every benchmark", "",
              "The median of the runs' medians, and the lowest and highest of them.", ""]
    lines += all_table([m for m, _ in ratio1], [m for m, _ in ratio2])
    lines += ["", END]
    return "\n".join(lines) + "\n"


def insert(block):
    doc = DOC.read_text()
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + block + doc[doc.index(END) + len(END) + 1:]
    else:
        doc = doc.rstrip("\n") + "\n\n" + block
    DOC.write_text(doc)
    print(f"wrote {DOC}")


if __name__ == "__main__":
    main()
