#!/usr/bin/python3
"""The balance lab end to end: spa-balance on a local cluster and on a Dask
cluster of a scheduler and two workers started here on 127.0.0.1 must write
the same summary.csv for the same seeds, with the report and the charts.

Run by ctest with the build's python folder: balance_lab_test.py BUILD_DIR.
"""

import csv
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
TOOL = REPO / "tools" / "balance" / "spa-balance"
BUILD = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else REPO / "build")


def dask_command(name):
    """`dask scheduler` where the dask command has it, else dask-scheduler."""
    if shutil.which("dask"):
        return ["dask", name]
    return [f"dask-{name}"]


class BalanceLab(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="spa-lab-"))
        cls.env = dict(os.environ, SPA_LAB_PATH=str(BUILD / "python"),
                       PYTHONPATH=str(BUILD / "python"), ALSOFT_DRIVERS="null")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def balance(self, *args):
        return subprocess.run([sys.executable, str(TOOL), *args], env=self.env, capture_output=True, text=True,
                              timeout=600)

    def test_a_local_and_a_cluster_run_of_the_same_seeds_write_the_same_summary(self):
        common = ["--runs", "4", "--seconds", "240", "--set", "patience=5,9", "--seed", "11"]
        local = self.balance(*common, "--workers", "2", "--out", str(self.scratch / "local"))
        self.assertEqual(local.returncode, 0, local.stderr)

        scheduler_file = self.scratch / "scheduler.json"
        processes = []
        try:
            processes.append(subprocess.Popen(
                dask_command("scheduler") + ["--host", "127.0.0.1", "--port", "0", "--no-dashboard",
                                             "--scheduler-file", str(scheduler_file)],
                env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            deadline = time.monotonic() + 60
            while not scheduler_file.exists() and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertTrue(scheduler_file.exists(), "the scheduler never started")
            address = json.loads(scheduler_file.read_text())["address"]
            self.assertTrue(address.startswith("tcp://127.0.0.1:"), address)
            for _ in range(2):
                processes.append(subprocess.Popen(
                    dask_command("worker") + [address, "--nthreads", "1", "--host", "127.0.0.1", "--no-dashboard"],
                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            cluster = self.balance(*common, "--scheduler", address, "--out", str(self.scratch / "cluster"))
            self.assertEqual(cluster.returncode, 0, cluster.stderr)
        finally:
            for p in reversed(processes):
                p.terminate()
            for p in processes:
                try:
                    p.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    p.kill()

        local_csv = (self.scratch / "local" / "summary.csv").read_text()
        self.assertEqual(local_csv, (self.scratch / "cluster" / "summary.csv").read_text())
        rows = list(csv.DictReader(local_csv.splitlines()))
        self.assertEqual(len(rows), 8)
        self.assertEqual({r["variant"] for r in rows}, {"patience=5", "patience=9"})
        for r in rows:
            self.assertGreater(int(r["visitors_served"]), 0)
        # Patience that lasts longer loses fewer visitors over the same seeds.
        lost = {v: sum(int(r["visitors_lost"]) for r in rows if r["variant"] == v) for v in ("patience=5", "patience=9")}
        self.assertLess(lost["patience=9"], lost["patience=5"])
        out = self.scratch / "local"
        self.assertGreaterEqual(len(list(out.glob("*.png"))), 3)
        for png in out.glob("*.png"):
            self.assertEqual(png.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        report = (out / "report.md").read_text()
        self.assertIn("## patience=9", report)
        self.assertIn("Longest to afford", report)

    def test_a_bad_tuning_name_or_level_folder_stops_before_any_run(self):
        bad = self.balance("--runs", "2", "--seconds", "10", "--set", "bogus=1", "--workers", "1",
                           "--out", str(self.scratch / "bad"))
        self.assertEqual(bad.returncode, 2)
        self.assertIn("bogus: not a tuning value", bad.stderr)
        broken = self.scratch / "levels"
        broken.mkdir()
        (broken / "01-broken.json").write_text('{"name": "x", "levelPrice": "lots"}')
        bad = self.balance("--runs", "2", "--seconds", "10", "--levels", str(broken), "--workers", "1",
                           "--out", str(self.scratch / "bad2"))
        self.assertEqual(bad.returncode, 2)
        self.assertIn("01-broken.json", bad.stderr)
        self.assertFalse((self.scratch / "bad2" / "summary.csv").exists())


if __name__ == "__main__":
    unittest.main()
