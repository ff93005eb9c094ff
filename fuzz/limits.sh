# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# The memory the fuzz target may use, for fuzz/run.sh and fuzz/replay.sh: an allocation blow-up is a
# finding. Any single allocation of 64 MB or more fails the input at once. The resident limit must
# leave room for what is not ours: libFuzzer and ASan take some 35 MB before the first input, ASan
# keeps freed blocks in a quarantine to catch their use, 256 MB of it unless told otherwise, and the
# corpus and the allocator's caches grow as a run goes on (117 MB after ten minutes).
# Inputs may grow past the 512 KB the reader reads whole, as the long seeds do, so that streams and rows read
# on across the edges of the reader's several reads are fuzzed too.
limits=(-malloc_limit_mb=64 -rss_limit_mb=256 -max_len=1048576)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
