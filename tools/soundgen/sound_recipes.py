"""Named sound effects, each a few sox synth layers mixed together.

A recipe is (layers, peak): each layer is (start in seconds, sox synth arguments); the mix is
brought to `peak` dBFS so a soft click stays soft and a cheer stands out. Short fades on every
layer keep the edges free of clicks.
"""
import re

from sound_tools import SoundError, mix, process, speak, synthesize


def _ping(start, frequency, length, level=0):
    # A struck metal tone: instant attack, long logarithmic decay.
    return (start, ["synth", length, "sine", frequency, "fade", "l", 0.003, length, length - 0.003,
                    "gain", level])


def _blip(start, sweep, length=0.07, level=0):
    return (start, ["synth", length, "sine", sweep, "fade", "q", 0.003, length, length * 0.6,
                    "gain", level])


def _noise(start, colour, length, filters, attack=0.005, release=None, level=0):
    release = length * 0.5 if release is None else release
    return (start, ["synth", length, colour] + filters +
            ["fade", "h", attack, length, release, "gain", level])


def _chord(start, frequencies, length, wave="sawtooth", cutoff=2500, release=None, level=0):
    release = length * 0.5 if release is None else release
    arguments = ["synth", length]
    for frequency in frequencies:
        arguments += [wave, frequency]
    # synth made one channel per tone; fold them back into one.
    arguments += ["remix", "-", "lowpass", cutoff, "fade", "q", 0.008, length, release,
                  "gain", level]
    return (start, arguments)


RECIPES = {
    "click": ([(0, ["synth", 0.03, "sine", 1800, "fade", "q", 0.001, 0.03, 0.028]),
               _noise(0, "whitenoise", 0.012, ["highpass", 3000], 0.0005, 0.011, -10)], -6),
    "softclick": ([(0, ["synth", 0.025, "sine", 1100, "fade", "q", 0.001, 0.025, 0.023])], -20),
    "pop": ([_blip(0, "300-1300", 0.09)], -4),
    "whoosh": ([_noise(0, "pinknoise", 0.7, ["bandpass", 800, 0.8], 0.3, 0.35)], -6),
    "swish": ([_noise(0, "whitenoise", 0.25, ["bandpass", 3000, 1], 0.1, 0.12)], -9),
    "sparkle": ([_ping(0.00, 2093, 0.4), _ping(0.06, 2637, 0.4), _ping(0.12, 3136, 0.4),
                 _ping(0.18, 3951, 0.4), _ping(0.24, 4186, 0.5)], -9),
    "splash": ([_noise(0, "brownnoise", 0.6, ["lowpass", 1200], 0.004, 0.55),
                _noise(0, "whitenoise", 0.35, ["highpass", 2500], 0.002, 0.33, -8),
                _blip(0.12, "500-1100", 0.06, -6), _blip(0.22, "400-900", 0.06, -8)], -5),
    "spray": ([_noise(0, "whitenoise", 0.9, ["highpass", 2500, "lowpass", 9000,
                                              "tremolo", 12, 20], 0.05, 0.25)], -11),
    "shower": ([_noise(0, "whitenoise", 1.6, ["highpass", 1200, "lowpass", 7000,
                                               "tremolo", 9, 25], 0.15, 0.5)], -10),
    "steam": ([_noise(0, "whitenoise", 1.2, ["highpass", 4000], 0.2, 0.6)], -13),
    "pour": ([_noise(0, "pinknoise", 1.5, ["bandpass", 900, 1.5, "tremolo", 6, 40], 0.1, 0.4)],
             -9),
    "scrub": ([_noise(0, "pinknoise", 0.7, ["bandpass", 1400, 1.2, "tremolo", 9, 95], 0.05, 0.1)],
              -8),
    "buzz": ([(0, ["synth", 0.6, "sawtooth", 120, "square", 240, "remix", "-", "lowpass", 1800,
                   "tremolo", 50, 30, "fade", "q", 0.01, 0.6, 0.05])], -11),
    "ding": ([_ping(0, 1568, 1.2), _ping(0, 3136, 1.2, -10), _ping(0, 4704, 0.8, -20)], -6),
    "drum": ([(0, ["synth", 0.45, "sine", "150-45", "fade", "q", 0.002, 0.45, 0.42]),
              _noise(0, "whitenoise", 0.04, ["lowpass", 3000], 0.0005, 0.038, -10)], -3),
    "knock": ([(0, ["synth", 0.15, "sine", "220-90", "fade", "q", 0.001, 0.15, 0.13]),
               _noise(0, "whitenoise", 0.03, ["lowpass", 2500], 0.0005, 0.028, -6)], -3),
    "thud": ([(0, ["synth", 0.14, "sine", "300-140", "fade", "q", 0.002, 0.14, 0.11]),
              _noise(0, "pinknoise", 0.03, ["lowpass", 1500], 0.001, 0.028, -8)], -5),
    "honk": ([_chord(0, [370, 466], 0.3, "square", 1500, 0.05),
              _chord(0.4, [370, 466], 0.45, "square", 1500, 0.1)], -8),
    "bubble": ([_blip(0.00, "400-900"), _blip(0.09, "500-1100"), _blip(0.17, "350-800"),
                _blip(0.28, "600-1300"), _blip(0.36, "450-1000")], -7),
    "drop": ([_blip(0, "600-1800", 0.08)], -6),
    "gulp": ([_blip(0.0, "250-520", 0.1), _blip(0.35, "250-520", 0.1), _blip(0.7, "230-500", 0.12)],
             -6),
    "zip": ([(0, ["synth", 0.3, "sawtooth", "300-1800", "tremolo", 70, 90, "lowpass", 3500,
                  "fade", "q", 0.005, 0.3, 0.05])], -11),
    "snip": ([_noise(0, "whitenoise", 0.02, ["highpass", 4000], 0.0005, 0.019),
              _ping(0, 3500, 0.05, -6),
              _noise(0.12, "whitenoise", 0.02, ["highpass", 4000], 0.0005, 0.019),
              _ping(0.12, 3200, 0.05, -6)], -8),
    "shutter": ([_noise(0, "whitenoise", 0.03, ["bandpass", 2000, 1], 0.001, 0.028),
                 _noise(0.08, "whitenoise", 0.04, ["bandpass", 1500, 1], 0.001, 0.038, -3),
                 _ping(0.08, 2400, 0.06, -10)], -5),
    "pump": ([_noise(0, "pinknoise", 0.45, ["bandpass", 600, 2], 0.1, 0.2),
              _noise(0.55, "pinknoise", 0.45, ["bandpass", 600, 2], 0.1, 0.2)], -8),
    "popcorn": ([_blip(t, sweep, 0.05) for t, sweep in
                 [(0.00, "500-1500"), (0.13, "700-1900"), (0.21, "450-1300"), (0.37, "600-1700"),
                  (0.44, "800-2100"), (0.58, "500-1400"), (0.66, "650-1800"), (0.81, "550-1600")]],
                -6),
    "ring": ([(start, ["synth", 0.8, "sine", 1320, "sine", 1650, "remix", "-", "tremolo", 22, 100,
                       "fade", "q", 0.01, 0.8, 0.05]) for start in (0, 1.1)], -9),
    "nope": ([(0, ["synth", 0.14, "triangle", 520, "fade", "q", 0.01, 0.14, 0.06]),
              (0.16, ["synth", 0.22, "triangle", 392, "fade", "q", 0.01, 0.22, 0.12])], -12),
    "tada": ([_chord(0, [392, 494, 587], 0.12, "triangle", 3000, release=0.04),
              _chord(0.16, [523, 659, 784, 1047], 0.9, "triangle", 3000, release=0.6)], -4),
    "boing": ([(0, ["synth", 0.4, "sine", "180-560", "tremolo", 14, 60,
                    "fade", "q", 0.005, 0.4, 0.2])], -7),
}

RECIPE_NAMES = sorted(list(RECIPES) + ["cheer"])


def _cheer(work):
    # A small crowd of children: several "Yay!" at different pitches, a hair apart, on a bed
    # of soft noise, with a sparkle on top.
    layers = []
    for index, (voice, pitch, shift) in enumerate(
            [("en-us+f3", 80, 300), ("en-us+f2", 70, 500), ("en-us+f4", 90, 200),
             ("en-us+m3", 60, 700)]):
        spoken = speak(work, "Yay!", voice, pitch, 170)
        layers.append(process(work, spoken, ["pitch", shift, "pad", 0.03 * index,
                                             "gain", -3]))
    layers.append(synthesize(work, _noise(0, "pinknoise", 0.9, ["bandpass", 2000, 1.5,
                                                                 "tremolo", 13, 60],
                                          0.1, 0.5, -18)[1]))
    for start, arguments in RECIPES["sparkle"][0]:
        layers.append(synthesize(work, arguments + ["gain", -10], start))
    return mix(work, layers, ["reverb", 25, "gain", "-n", -3])


def render_recipe(work, name):
    """Renders the named effect to a WAV; raises SoundError for an unknown name."""
    if name == "cheer":
        return _cheer(work)
    if not isinstance(name, str) or name not in RECIPES:
        raise SoundError(f'unknown effect recipe "{name}" (known: {", ".join(RECIPE_NAMES)})')
    layers, peak = RECIPES[name]
    parts = [synthesize(work, arguments, start) for start, arguments in layers]
    return mix(work, parts, ["gain", "-n", peak])


# Effects a manifest may add after a sound (and use inside a synth line). Only effects that
# change the sound: no effect that writes files.
ALLOWED_EFFECTS = {
    "allpass", "band", "bandpass", "bandreject", "bass", "bend", "chorus", "compand", "contrast",
    "delay", "echo", "echos", "equalizer", "fade", "flanger", "gain", "highpass", "lowpass",
    "norm", "overdrive", "pad", "phaser", "pitch", "remix", "repeat", "reverb", "reverse",
    "silence", "speed", "tempo", "treble", "tremolo", "trim", "vol",
}
_SYNTH_WORDS = {"sine", "square", "triangle", "sawtooth", "trapezium", "trapetz", "exp",
                "whitenoise", "noise", "tpdfnoise", "pinknoise", "brownnoise", "pluck",
                "create", "mix", "amod", "fmod"}
_VALUE = re.compile(r"^[-+%0-9.,:/a-zA-Z]{1,24}$")


def check_effects(tokens, what, allow_synth=False):
    """Checks a list of sox effect arguments from a manifest: every word is an allowed effect
    (or synth wave) and every other token a plain short value. Returns them as strings."""
    if not isinstance(tokens, list) or not all(isinstance(t, (str, int, float)) for t in tokens):
        raise SoundError(f'"{what}" must be a list of strings or numbers')
    checked = [str(t) for t in tokens]
    for token in checked:
        is_word = token.isalpha() and len(token) > 1
        if is_word and token not in ALLOWED_EFFECTS and not (allow_synth and token in _SYNTH_WORDS):
            raise SoundError(f'"{what}": "{token}" is not an allowed sox effect')
        if not _VALUE.match(token):
            raise SoundError(f'"{what}": "{token}" is not a plain value')
    return checked
