#!/usr/bin/env python3
"""Independent reference of the flanger's arithmetic, used to make the golden vectors
under Tests/Data/Flanger. It follows the filter's documented arithmetic step by step with
explicit single-precision rounding and shares no code with the C++ implementation.

Usage: flanger_reference.py OUTDIR     (writes NAME.case and NAME.f32 for every case, and
the whole-plug-in cases under OUTDIR/Plugin, see run_plugin_case)

A case file is plain text, one command per line:
    samplerate SR          sample rate in Hz
    maxdelay MS            the "max delay" static setting
    params V0 .. V8        SetParams after Initialize (host units)
    block N                process N samples without variations
    block N vars K A0..A8 [B0..B8 [C0..C8]]   process N samples with K orders
The .f32 file holds the input samples followed by the output samples, little-endian float32.
"""
import math
import os
import struct
import sys

_F = struct.Struct('<f')


def f32(x):
    return _F.unpack(_F.pack(x))[0]


C01 = f32(0.01)
C002 = f32(0.002)
C005 = f32(0.05)
FLT_MIN = 1.1754943508222875e-38
N_LFO = 4096
# The longest tail the flanger reports, in seconds.
MAX_TAIL_SECONDS = 300.0
INT32_MAX = 2147483647


def from_db(x):
    return f32(10.0 ** f32(x * C005))


def make_db_table():
    n, lo, hi = 1024, -60.0, 60.0
    step = f32(f32(hi - lo) * f32(1.0 / (n - 1)))
    entries = [from_db(f32(f32(step * i) + lo)) for i in range(n)]
    entries.append(from_db(hi))
    scale = f32(f32(n - 1) / f32(hi - lo))
    return entries, scale


DB_TABLE, DB_SCALE = make_db_table()


def gain_lookup(gdb):
    x = min(max(gdb, -60.0), 60.0)
    pos = f32(f32(x + 60.0) * DB_SCALE)
    i = int(pos)
    e = DB_TABLE
    return f32(e[i] + f32(f32(e[i + 1] - e[i]) * f32(pos - i)))


def sine_table():
    w = (2.0 * math.pi) / N_LFO
    span = f32(1.0 - (-1.0))
    return [f32(f32((math.sin(i * w) + 1.0) * 0.5 * span) + -1.0) for i in range(N_LFO)]


def triangle_table():
    q = N_LFO // 4
    b = 1.0 / q
    t = [0.0] * N_LFO
    for i in range(q):
        t[i] = f32(i * b)
    t[q] = 1.0
    for k in range(1, 2 * q):
        t[q + k] = f32(1.0 - k * b)
    t[3 * q] = -1.0
    for k in range(1, q):
        t[3 * q + k] = f32(k * b - 1.0)
    return t


SINE, TRIANGLE = sine_table(), triangle_table()


def pow2_at_least(n):
    if n >= 2 and (n & (n - 1)) == 0:
        return n
    m = 0
    while n > 1:
        n //= 2
        m += 1
    return 1 << (m + 1)


class Oscillator:
    def __init__(self, table):
        self.table = table
        self.phase = 0.0
        self.increment = 0.0
        self.offset = 0.0


class Flanger:
    def __init__(self, sr, max_delay_ms=20.0):
        self.sr = float(sr)
        n = int(float(f32(f32(max_delay_ms) * C002)) * self.sr) + 1
        self.size = pow2_at_least(n)
        self.mask = self.size - 1
        self.inp = [0.0] * self.size
        self.fb = [0.0] * self.size
        self.w = 0
        self.sine = Oscillator(SINE)
        self.tri = Oscillator(TRIANGLE)
        self.osc = self.sine
        self.P = [[0.0] * 9 for _ in range(3)]
        self.dry = self.ff = self.feedback = self.delay = self.depth = 0.0
        self.tail_counter = 0

    def tail_size(self):
        """Samples of output after the input ends: one pass through the delay line (L samples)
        without feedback; with feedback g the passes it takes the recirculating signal to fall
        below -120 dB, plus the first; at most MAX_TAIL_SECONDS."""
        length = float(self.size)
        cap = min(MAX_TAIL_SECONDS * self.sr, float(INT32_MAX))
        g = abs(float(self.feedback))
        if g == 0.0:
            tail = length
        elif g < 1.0:
            tail = length * (1.0 + math.ceil(math.log(1e-6) / math.log(g)))
        else:
            tail = cap
        return int(min(tail, cap))

    def read_params(self, v, order):
        v = [f32(x) for x in v]
        self.P[order] = [v[0], f32(v[1] * C01), f32(v[2] * C01), f32(v[3] * C01),
                         f32(v[4] * 0.001 * self.sr), f32(v[5] * C01), v[6], v[7],
                         f32(v[8] * C01)]

    def update(self):
        p = self.P[0]
        g = gain_lookup(p[0])
        self.dry = f32(g * p[1])
        self.ff = f32(g * p[2])
        self.feedback = p[3]
        self.delay = p[4]
        self.depth = p[5]
        wanted = self.sine if p[7] == 0.0 else self.tri if p[7] == 1.0 else self.osc
        if wanted is not self.osc:
            wanted.phase = self.osc.phase
            self.osc = wanted
        if self.sr != 0.0:
            self.osc.increment = (N_LFO * float(p[6])) / self.sr
            self.osc.offset = f32(f32(N_LFO) * p[8])

    def set_params(self, v):
        self.read_params(v, 0)
        self.update()

    def reset_state(self):
        """Initialize at the same rate: the tail counter, both lines cleared, the current
        oscillator at phase 0."""
        self.tail_counter = 0
        self.inp = [0.0] * self.size
        self.fb = [0.0] * self.size
        self.osc.phase = 0.0

    def skip(self, n):
        """The state moves over n samples without audio: zeros into both lines, the LFO by n
        table points (not n increments)."""
        if n > self.size:
            self.inp = [0.0] * self.size
            self.fb = [0.0] * self.size
            self.w = 0
        else:
            for i in range(n):
                self.inp[(self.w + i) & self.mask] = 0.0
                self.fb[(self.w + i) & self.mask] = 0.0
            self.w = (self.w + n) & self.mask
        osc = self.osc
        osc.phase += n
        osc.phase = osc.phase - N_LFO * math.trunc(osc.phase / N_LFO)

    def process_tail(self, n, variations=None):
        """Silent input: while the samples of silence so far are fewer than the tail size,
        the block is processed as zeros; afterwards the block's start values, a skip, zeros."""
        if self.tail_counter < self.tail_size():
            self.tail_counter += n
            return self.process([0.0] * n, variations)
        if variations:
            self.set_params(variations[0])
        self.skip(n)
        self.tail_counter += n
        return [0.0] * n

    def process(self, x, variations=None):
        k = min(len(variations), 3) if variations else 0
        for j in range(k):
            self.read_params(variations[j], j)
        if k >= 1:
            self.update()
        out = []
        osc = self.osc
        m = self.mask
        for xs in x:
            osc = self.osc
            t = osc.table
            p = osc.phase + float(osc.offset)
            i = int(p)
            f = f32(p - i)
            osc.phase += osc.increment
            a0 = t[i & 4095]
            lv = f32(a0 + f32(f32(t[(i + 1) & 4095] - a0) * f))
            d = f32(f32(f32(lv * self.depth) + 1.0) * self.delay)
            kk = int(d)
            fr = f32(d - kk)
            w = self.w
            self.inp[w] = xs
            a = self.fb[(w - kk - 1) & m]
            b = self.fb[(w - kk - 2) & m]
            v = f32(f32(f32(f32(f32(b - a) * fr) + a) * self.feedback) + f32(xs * self.dry))
            if abs(v) < FLT_MIN:
                v = 0.0
            self.fb[w] = v
            c = self.inp[(w - kk - 1) & m]
            e = self.inp[(w - kk - 2) & m]
            out.append(f32(v + f32(f32(f32(f32(e - c) * fr) + c) * self.ff)))
            self.w = (w + 1) & m
            if k >= 2:
                for j in range(k - 2, -1, -1):
                    self.P[j] = [f32(a_ + b_) for a_, b_ in zip(self.P[j], self.P[j + 1])]
                self.update()
        osc = self.osc
        osc.phase = osc.phase - N_LFO * math.trunc(osc.phase / N_LFO)
        return out


def test_signal(n, sr, seed):
    """A chord with a little noise and an impulse, in float32."""
    state = seed
    out = []
    for s in range(n):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        noise = (state / 0x7FFFFFFF - 0.5) * 0.05
        t = s / sr
        v = 0.3 * math.sin(2 * math.pi * 220.0 * t) + 0.2 * math.sin(2 * math.pi * 331.0 * t) \
            + 0.1 * math.sin(2 * math.pi * 1250.0 * t) + noise
        if s == 7:
            v += 0.5
        out.append(f32(v))
    return out


PRESETS = [
    ("Chorus", [-3, 100, 100, 0, 10, 60, 0.9, 0, 0]),
    ("DeepFlange", [-3, 100, 70, 75, 5, 100, 0.6, 0, 0]),
    ("FastTrebleFlange", [-3, 100, 0, 80, 0.5, 60, 2, 0, 0]),
    ("Helicopter", [-3, 100, 70, 70, 6, 70, 13, 0, 0]),
    ("SlowBassFlange", [-3, 100, 60, 75, 10, 60, 0.3, 0, 0]),
    ("ClassicFlange", [-3, 100, 70, 70, 1, 60, 0.9, 1, 0]),
    ("Wow", [-3, 0, 100, 0, 10, 80, 2, 0, 0]),
    ("Vibrato", [-3, 30, 100, 90, 8.5, 11, 5.5, 0, 0]),
    ("Metal", [-15, 100, 100, 99, 7, 1, 0.2, 0, 0]),
]
DEFAULTS = [0, 100, 0, 0, 5, 70, 0.4, 0, 0]


def fmt(v):
    return ' '.join(repr(float(f32(x))) for x in v)


def run_case(outdir, name, sr, params, blocks, seed=1):
    """blocks: list of (n, variations or None)."""
    total = sum(n for n, _ in blocks)
    x = test_signal(total, sr, seed)
    fl = Flanger(sr)
    fl.set_params(params)
    lines = ["samplerate %d" % sr, "maxdelay 20", "params " + fmt(params)]
    y = []
    pos = 0
    for n, var in blocks:
        y += fl.process(x[pos:pos + n], var)
        pos += n
        if var:
            lines.append("block %d vars %d %s" % (n, len(var), ' '.join(fmt(o) for o in var)))
        else:
            lines.append("block %d" % n)
    with open(os.path.join(outdir, name + ".case"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(outdir, name + ".f32"), "wb") as f:
        f.write(struct.pack('<%df' % total, *x))
        f.write(struct.pack('<%df' % total, *y))


# ---- The whole plug-in as the host sees it: parameter delivery per block, bypass crossfade,
# silent input and the stereo build of two independent flangers.

PARAM_RANGES = [(0.0, 1.0), (-20.0, 20.0), (0.0, 100.0), (-100.0, 100.0), (-100.0, 100.0),
                (0.0, 10.0), (0.0, 100.0), (0.0, 20.0), (0.0, 1.0), (0.0, 100.0)]
SILENCE = 1e-10


class Plugin:
    """One instance: host parameter 0 is Bypass, host parameter k + 1 is flanger parameter k."""

    def __init__(self, sr, channels):
        self.sr = float(sr)
        self.flangers = [Flanger(sr) for _ in range(channels)]
        self.host = [0.0] + [f32(v) for v in DEFAULTS]
        self.last = [0.0] * 9
        self.ramped = False
        self.active = True
        self.fading = False
        self.gain = 0.0
        self.step = 0.0

    def set_parameter(self, pid, value):
        self.host[pid] = f32(value)

    def apply_preset(self, values):
        """A built-in preset: bypass off, then the nine values, clamped to their ranges."""
        self.host[0] = 0.0
        for k, v in enumerate(values):
            lo, hi = PARAM_RANGES[k + 1]
            self.host[k + 1] = f32(max(min(f32(v), hi), lo))

    def _prepare(self):
        # The bypass manager: the fade ends, then 10 ms of fade time.
        self.fading = False
        self.gain = 1.0 if self.active else 0.0
        self.step = f32(999.999952502551 / (10.0 * self.sr))
        if not self.active:
            self.step = -self.step
        for fl in self.flangers:
            fl.reset_state()

    def initialize(self):
        """As Reset: the flangers start from the host's values, and so does the next block."""
        self.reset()

    def reset(self):
        self._prepare()
        self.last = list(self.host[1:])
        for fl in self.flangers:
            fl.set_params(self.last)

    def _variations(self, n):
        o0 = list(self.host[1:])
        o1 = [0.0] * 9
        for k in range(9):
            if o0[k] != self.last[k] and n != 0:
                old = self.last[k]
                o1[k] = f32((o0[k] - old) / n)
                o0[k] = old
                self.last[k] = self.host[k + 1]
        if any(v != 0.0 for v in o1):
            self.ramped = True
            return [o0, o1]
        orders = [o0] if self.ramped else None
        self.ramped = False
        return orders

    def _set_bypass(self, bypassed):
        if self.active == (not bypassed):
            return
        self.active = not bypassed
        self.step = -self.step
        self.fading = self.step != 0.0

    def _crossfade(self, a, b):
        g = self.gain
        out = []
        for ca, cb in zip(a, b):
            g = self.gain
            o = []
            for x, y in zip(ca, cb):
                o.append(f32(x + f32(f32(y - x) * g)))
                g = f32(g + self.step)
                g = min(g, 1.0)
                g = max(g, 0.0)
            out.append(o)
        self.gain = g
        self.fading = g != 0.0 and g != 1.0
        return out

    def render(self, x):
        """One render call of len(x[0]) frames; x and the result hold one list per channel."""
        n = len(x[0])
        var = self._variations(n)
        self._set_bypass(self.host[0] > 0.5)
        silent = all(abs(v) <= SILENCE for ch in x for v in ch)
        zeros = [[0.0] * n for _ in x]
        if silent:
            tails = [fl.process_tail(n, var) for fl in self.flangers]
            if self.fading:
                return self._crossfade(zeros, tails)
            # Active: the filter's tail (zeros once it is over); bypassed: silence.
            return tails if self.active else zeros
        if self.fading or self.active:
            # Sound at the input restarts every tail.
            for fl in self.flangers:
                fl.tail_counter = 0
        if self.fading:
            wet = [fl.process(ch, var) for fl, ch in zip(self.flangers, x)]
            return self._crossfade(x, wet)
        if self.active:
            return [fl.process(ch, var) for fl, ch in zip(self.flangers, x)]
        for fl in self.flangers:
            fl.process_tail(n, var)
        return [list(ch) for ch in x]


def run_plugin_case(outdir, name, sr, channels, preset, reset, blocks, x):
    """blocks: list of (n, {host id: value} set before the block). x: one list per channel.
    Writes NAME.case (the timeline) and NAME.f32: the input channels one after the other,
    then the output channels, little-endian float32."""
    pl = Plugin(sr, channels)
    lines = ["samplerate %d" % sr, "channels %d" % channels]
    if preset is not None:
        pl.apply_preset(PRESETS[preset][1])
        lines.append("preset %d" % preset)
    pl.initialize()
    if reset:
        pl.reset()
        lines.append("reset")
    y = [[] for _ in range(channels)]
    pos = 0
    for n, sets in blocks:
        for pid, v in sorted(sets.items()):
            pl.set_parameter(pid, v)
        out = pl.render([ch[pos:pos + n] for ch in x])
        for c in range(channels):
            y[c] += out[c]
        pos += n
        lines.append("block %d%s" % (n, ''.join(" %d=%r" % (pid, float(f32(v)))
                                                for pid, v in sorted(sets.items()))))
    total = sum(n for n, _ in blocks)
    with open(os.path.join(outdir, name + ".case"), "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(outdir, name + ".f32"), "wb") as f:
        for ch in x:
            f.write(struct.pack('<%df' % total, *ch[:total]))
        for ch in y:
            f.write(struct.pack('<%df' % total, *ch))


def plugin_cases(outdir):
    os.makedirs(outdir, exist_ok=True)
    sr = 44100

    def signal(n, channels, seed=3):
        return [test_signal(n, sr, seed + 10 * c) for c in range(channels)]

    # A factory preset, stereo, without Reset: Initialize alone starts from the host's values
    # (no glide up from 0 in the first block).
    n = 512 * 8
    run_plugin_case(outdir, "DeepFlangeStereo", sr, 2, 1, False, [(512, {})] * 8, signal(n, 2))
    run_plugin_case(outdir, "ClassicFlangeMono", sr, 1, 5, True, [(512, {})] * 8, signal(n, 1))
    # A parameter jump: one block of glide, one block with the exact values, then none.
    run_plugin_case(outdir, "JumpMono", sr, 1, None, True,
                    [(512, {}), (512, {3: 60.0, 5: 8.0, 6: 30.0}), (512, {}), (512, {}),
                     (300, {1: -6.0, 7: 1.0}), (300, {}), (512, {})], signal(512 * 5 + 600, 1))
    # Bypass on (a fade of 441 samples over two blocks), bypassed, off again, then a reversal
    # in the middle of a fade.
    blocks = [(256, {}), (256, {}), (256, {0: 1.0}), (256, {}), (256, {}), (256, {0: 0.0}), (256, {}),
              (256, {}), (256, {0: 0.51}), (128, {0: 0.5}), (256, {}), (256, {})]
    run_plugin_case(outdir, "BypassStereo", sr, 2, 3, True, blocks, signal(sum(b[0] for b in blocks), 2))
    # Silent input (every sample at most 1e-10) while active, while bypassed and while fading.
    blocks = [(256, {}), (256, {}), (256, {}), (256, {0: 1.0}), (256, {}), (256, {}), (256, {}),
              (256, {0: 0.0}), (256, {}), (256, {})]
    total = sum(b[0] for b in blocks)
    x = signal(total, 2)
    quiet = f32(5e-11)
    for start, end in [(256, 512), (1024, 1280), (1536, 1792), (2048, 2304)]:
        for ch in x:
            for i in range(start, end):
                ch[i] = quiet if i % 3 else -quiet
    run_plugin_case(outdir, "SilenceStereo", sr, 2, 8, True, blocks, x)


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(outdir, exist_ok=True)
    static = [(256, None)] * 8
    run_case(outdir, "Defaults", 44100, DEFAULTS, static)
    for name, p in PRESETS:
        run_case(outdir, name, 44100, p, static)
    # A glide: Gain and Delay ramp over one block (two orders), then order 0 alone, then none.
    start = PRESETS[1][1]
    inc = [0.05, 0, 0, 0, 0.01, 0, 0, 0, 0]
    end = [start[i] + 200 * inc[i] for i in range(9)]
    run_case(outdir, "Glide", 44100, start,
             [(200, None), (200, [start, inc]), (200, [end]), (200, None), (248, [end, [0] * 9])])
    # Three orders (a curved ramp), a fourth order that must be ignored, and a shape switch.
    acc = [0, 0, 0, 0.001, 0, 0, 0, 0, 0]
    vel = [0, 0, 0, 0.01, 0.002, 0, 0, 0, 0]
    p = PRESETS[3][1]
    run_case(outdir, "Curved48k", 48000, p,
             [(300, None), (300, [p, vel, acc, [5] * 9]), (300, [[-6, 100, 70, 70, 6, 70, 13, 1, 0.25]]),
              (300, None)], seed=7)
    plugin_cases(os.path.join(outdir, "Plugin"))


if __name__ == "__main__":
    main()
