"""Starts GNOME's screen reader Orca with no speech server, writing its debug
log line by line, so that a test can read what it would have spoken.

Usage: /usr/bin/python3 run_orca.py PREFS_DIR DEBUG_LOG

Orca's own launcher opens its debug file block-buffered and, when no speech
server is named, falls back to speech-dispatcher, which without an audio
device makes Orca wait for ever. Here the speech factory list is empty, so
Orca finds no server and still logs every "SPEECH OUTPUT" line.
"""

import sys

prefs_dir, log_path = sys.argv[1], sys.argv[2]

from orca import debug, settings  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log_path, "w", buffering=1, encoding="utf-8")
settings.speechFactoryModules = []

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(prefs_dir, {"speechServerFactory": "none"})
sys.exit(orca.main())
