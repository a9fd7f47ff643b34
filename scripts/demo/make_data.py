"""Writes the shipped data files of the documentary from programme.py.

Usage: make_data.py <source folder> <bin folder holding qel-wavegen>
Writes data/qel-options.xml, data/<lang>/content.xml, data/cuepoints/*.xml (through
qel-wavegen), data/en/subtitles/*.xml and data/qel-analytics.xml.
"""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import quoteattr, escape

import programme as P

LANGS = P.LANGS
SUBTITLED = "en"  # the films speak French; the English edition reads subtitles


def num(value):
    return ("%.2f" % value).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def attrs(pairs):
    return "".join(" %s=%s" % (k, quoteattr(num(v) if not isinstance(v, str) else v)) for k, v in pairs if v is not None)


def lang_index(lang):
    return LANGS.index(lang)


def media_file(film):
    return film["name"] + (".flv" if film["kind"] == "video" else ".mp3")


def cue_times(film):
    return dict(P.timeline(film)[0])


def lending_film(index):
    """The film a section plays: its own default stream, or for inherited media the default
    stream of the nearest earlier section with films."""
    for s in reversed(P.SECTIONS[: index + 1]):
        if s["media"][0] in ("video", "audio"):
            return P.film(s["media"][1])
    raise ValueError("section %s inherits nothing" % P.SECTIONS[index]["id"])


def section_duration(index):
    s = P.SECTIONS[index]
    times = cue_times(lending_film(index))
    return round(times[s["end"]] - times[s["start"]], 2)


def synthe_xml(tag, entries, lang):
    i = lang_index(lang)
    out = []
    for title, first, second, time, duration, y in entries:
        out.append("        <%s%s/>" % (tag, attrs([("title", title[i]), ("firstCaption", first[i]),
                                                    ("secondCaption", second[i]), ("time", float(time)),
                                                    ("duration", float(duration)), ("y", float(y))])))
    return out


def waveform_xml(film, lang):
    cues = P.timeline(film)[0]
    out = ['    <waveform%s>' % attrs([("id", film["name"]), ("src", film["name"] + ".xml"),
                                        ("cuePointsSrc", film["name"] + ".xml")])]
    for (start, _), (end, _) in zip(cues, cues[1:]):
        out.append('      <part%s>' % attrs([("start", start), ("end", end)]))
        out += synthe_xml("synthe", P.SYNTHES.get(start, []), lang)
        out += synthe_xml("contextSynthe", P.CONTEXT_SYNTHES.get(start, []), lang)
        out += synthe_xml("videoSynthe", P.VIDEO_SYNTHES.get(start, []), lang)
        for time, center, amplitude, delay in P.AXIS_POINTS.get(start, []):
            out.append('        <axisPoint%s/>' % attrs([("time", float(time)), ("center", None if center is None else float(center)),
                                                         ("amplitude", None if amplitude is None else float(amplitude)),
                                                         ("delay", None if delay is None else float(delay))]))
        out.append('      </part>')
    out.append('    </waveform>')
    return out


def element_xml(lang):
    i = lang_index(lang)
    out = []
    for f in P.FILMS:
        src = media_file(f)
        transition, start = f.get("transition", (None, None))
        subtitles = f["name"] + ".xml" if f.get("parts") else None
        if f["kind"] == "video":
            out.append('    <video%s/>' % attrs([("id", src), ("src", src), ("waveform", f["name"]), ("subtitles", subtitles),
                                                 ("transitionAudio", transition), ("transitionAudioStart", start)]))
        else:
            waveforms = f["name"] if f.get("parts") else None
            out.append('    <audio%s/>' % attrs([("id", src), ("src", src), ("waveforms", waveforms), ("subtitles", subtitles),
                                                 ("transitionAudio", transition), ("transitionAudioStart", start)]))
    for pid in P.PHOTO_NAMES:
        out.append('    <photo%s/>' % attrs([("id", pid), ("src", P.picture_file(pid, lang))]))
    for tid, value in P.TEXTS.items():
        out.append('    <text%s/>' % attrs([("id", tid), ("value", value[i])]))
    for tid, value in P.TITLES.items():
        out.append('    <title%s/>' % attrs([("id", tid), ("value", value[i])]))
    for sid, (title, caption, second, delay) in P.STELES.items():
        out.append('    <stele%s/>' % attrs([("id", sid), ("title", title[i]), ("caption", caption[i]),
                                             ("secondCaption", second[i] or None),
                                             ("secondCaptionDelay", None if delay is None else float(delay))]))
    return out


def overlay_child(kind, oid, settings):
    element_id = oid + ".mp3" if kind == "audio" else oid
    return '        <%s%s/>' % (kind, attrs([("id", element_id)] + [(k, v if isinstance(v, str) else float(v))
                                                                    for k, v in settings.items()]))


SECTION_SETTINGS = ("hideInPanView", "waveform", "activeNavigation", "manualTransition",
                    "haloInDuration", "haloOutDuration", "fadeInDuration", "fadeOutDuration")


def section_xml(index, lang):
    s = P.SECTIONS[index]
    i = lang_index(lang)
    media = s["media"]
    inherit = media[0] == "inherit"
    default = P.film(media[1]) if media[0] == "video" and len(media) > 2 else None
    settings = s["settings"]
    pairs = [("id", s["id"]), ("tag", s["tag"]), ("description", s["description"][i]), ("start", s["start"]),
             ("end", s["end"]), ("duration", section_duration(index))]
    pairs += [("inheritMedia", "yes" if inherit else None)]
    pairs += [(k, settings[k] if isinstance(settings[k], str) else float(settings[k])) for k in SECTION_SETTINGS if k in settings]
    pairs += [("defaultMedia", media_file(default) if default else None)]
    pairs += [("poster", P.picture_file(P.POSTERS[settings["poster"]], lang) if "poster" in settings else None)]
    out = ['      <section%s>' % attrs(pairs)]
    overlays = [o for o in s["overlays"] if o[0] != "audio"]
    sounds = [o for o in s["overlays"] if o[0] == "audio"]
    for kind, oid, child_settings in overlays + sounds:
        out.append(overlay_child(kind, oid, child_settings))
    if media[0] == "audio":
        out.append('        <audio id=%s/>' % quoteattr(media_file(P.film(media[1]))))
    if media[0] == "video":
        # Upper stream first, lower stream second.
        names = sorted(media[1:], key=lambda n: 0 if n[2:3] == "H" else 1)
        for name in names:
            out.append('        <video id=%s/>' % quoteattr(media_file(P.film(name))))
    out.append('      </section>')
    return out


def content_xml(lang):
    i = lang_index(lang)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!-- %s: the shipped documentary, %s edition. Written by scripts/make-demo-data from',
           '     scripts/demo/programme.py; edit the programme and run it again rather than this file. -->',
           '<project>', '  <tutorials>']
    out[1] = out[1] % (("Le Dernier Feu", "The Last Fire")[i], ("French", "English")[i])
    for n, tid in enumerate(("singleWaveform", "doubleWaveformStart", "doubleWaveformEnd"), start=1):
        out.append('    <tutorial%s/>' % attrs([("id", tid), ("desktop", "assets/help/tutorial-%d_l10n.png" % n),
                                                 ("mobile", "assets/help/tutorial-%d_tablet_l10n.png" % n)]))
    out.append('    <tutorial%s/>' % attrs([("id", "panViewDisplayed"), ("desktop", "assets/l10n/tutorial-4.png"),
                                             ("mobile", "assets/l10n/tutorial-4.png")]))
    out.append('    <tutorial%s/>' % attrs([("id", "panHeader"), ("desktop", P.TUTORIAL_PAN_HEADER[i]),
                                             ("mobile", P.TUTORIAL_PAN_HEADER[i].replace("Glissez", "Faites glisser")
                                              .replace("Drag", "Swipe").replace("cliquez", "touchez").replace("click", "tap"))]))
    out += ['  </tutorials>', '  <texts>', '    <skip>%s</skip>' % escape(P.SKIP[i]), '  </texts>', '  <urls>',
            '    <facebook>%s</facebook>' % escape(P.SHARE[0]), '    <twitter>%s</twitter>' % escape(P.SHARE[1]),
            '  </urls>', '  <waveforms>']
    for f in P.FILMS:
        if f.get("parts"):
            out += waveform_xml(f, lang)
    out += ['  </waveforms>', '  <elements>'] + element_xml(lang) + ['  </elements>', '  <chapters>']
    for c, (cid, names, transition) in enumerate(P.CHAPTERS):
        out.append('    <chapter%s>' % attrs([("id", cid), ("name", names[i]), ("transition", transition)]))
        for index, s in enumerate(P.SECTIONS):
            if s["chapter"] == c:
                out += section_xml(index, lang)
        out.append('    </chapter>')
    out += ['  </chapters>', '</project>', '']
    return "\n".join(out)


def timecode(seconds):
    cs = int(round(seconds * 100))
    return "%02d:%02d:%02d,%02d" % (cs // 360000, cs // 6000 % 60, cs // 100 % 60, cs % 100)


def wrap(text, width=44):
    if len(text) <= width:
        return [text]
    cut = text.rfind(" ", 0, len(text) // 2 + 8)
    return [text[:cut], text[cut + 1:]]


def subtitles_xml(film):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tt xmlns="http://www.w3.org/2006/10/ttaf1" xml:lang="en">',
           '  <head><metadata><title>%s</title></metadata></head>' % escape(film["title"][1]),
           '  <body>', '    <div>']
    for begin, end, _, _, en in P.timeline(film)[1]:
        out.append('      <p begin="%s" end="%s">%s</p>' % (timecode(begin), timecode(end),
                                                           "<br/>".join(escape(l) for l in wrap(en))))
    out += ['    </div>', '  </body>', '</tt>', '']
    return "\n".join(out)


def analytics_xml():
    keys = [s["tag"] for s in P.SECTIONS] + ["about", "help", "navigation", "facebook", "twitter"]
    out = ['<?xml version="1.0" encoding="ISO-8859-1"?>',
           '<!-- Page keys of the documentary for the analytics client: see docs/analytics-tags.md.',
           '     Analytics are off as shipped: the site\'s url is empty, so nothing is sent or queued.',
           '     A publisher turns them on with the address of the Matomo collector and the site\'s',
           '     number there; hits go to that address followed by the settings path. A file named',
           '     qel-analytics.xml in the user\'s documents folder replaces this one. -->',
           '<analytics>',
           '  <site url="" siteId="1">']
    for key in keys:
        out.append('    <page key="%s" name="%s" level2="2"/>' % (key, key))
    out += ['  </site>', '  <settings path="matomo.php"/>', '</analytics>', '']
    return "\n".join(out), len(keys)


OPTIONS = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Settings of the player, read at start-up; docs/options.md tells every option and its
     rules. A file named qel-options.xml in the user's documents folder replaces this one.
     Flags are on only when they read exactly "true". -->
<options>
  <!-- Where photos are fetched when no "media" folder sits beside the player. This address
       also serves the phone and tablet builds, which never carry the media with them. -->
  <photosBaseURL>http://127.0.0.1:8080/media/photo/</photosBaseURL>
  <!-- Where section sounds, transition sounds and timeline.mp3 are fetched when no "media"
       folder sits beside the player. -->
  <audiosBaseURL>http://127.0.0.1:8080/media/audio/</audiosBaseURL>
  <!-- The streaming server (RTMP) and application path of the films; each film is asked for
       as <name>_<bit rate>. Ignored when a "media" folder sits beside the player. -->
  <videosBaseURL>rtmp://127.0.0.1:1935/cfx/st/</videosBaseURL>
  <!-- Renditions the streaming server holds, in kbit/s, comma-separated; the player picks
       one from the measured throughput. Phones and tablets always use 1000. -->
  <videosBitRates>300,1000,2000,3000</videosBitRates>
  <!-- "true": after a switch to the other stream, touching the first one again within the
       time below goes back where it was instead of moving the story on. -->
  <pauseWhenSwitching>true</pauseWhenSwitching>
  <!-- Seconds of that switch-back window (0 or absent: 5). -->
  <pauseWhenSwitchingDuration>2</pauseWhenSwitchingDuration>
  <!-- How far a sideways drag moves the programme in the pan view, as a multiple of the
       pointer's movement. Phones and tablets always use 3. -->
  <panSpeed>5</panSpeed>
  <!-- Share of the pan speed lost on every display frame once the pointer lets go (0 to 1). -->
  <panDeceleration>0.3</panDeceleration>
  <!-- "true" turns on a volume that follows the pointer's height over two waveforms; off
       here. -->
  <audio>false</audio>
  <!-- Volume of that rule near the middle of the screen, and over a single waveform (0 to 1). -->
  <audioMin>0.2</audioMin>
  <!-- Pointer distance from the middle of the screen (0 there, 1 at the top or bottom edge)
       where that volume starts rising from audioMin. -->
  <audioMinLimit>0.1</audioMinLimit>
  <!-- Pointer distance from the middle where that volume has risen to full. -->
  <audioMaxLimit>0.15</audioMaxLimit>
  <!-- How far the waveforms fade while the pointer rests on the playing one on a desktop:
       their opacity becomes 1 minus this value. -->
  <videoPreviewAlpha>0.3</videoPreviewAlpha>
  <!-- Kept for older deployments; it changes nothing in this player. -->
  <videoMinLimit>0.35</videoMinLimit>
  <!-- Kept for older deployments; it changes nothing in this player. -->
  <videoMaxLimit>0.8</videoMaxLimit>
  <!-- Index, from 0, of the chapter where playback starts. -->
  <firstChapter>0</firstChapter>
  <!-- Index, from 0, of the section within that chapter where playback starts. -->
  <firstSection>0</firstSection>
  <!-- Height scale of the waveform curves. -->
  <amplitudeFactor>0.7</amplitudeFactor>
  <!-- Seconds of waveform shown across the width of the screen. -->
  <waveformVisibleDuration>45</waveformVisibleDuration>
  <!-- One waveform point is kept out of this many frames (the files hold 25 a second). -->
  <waveformPointsFrequency>3</waveformPointsFrequency>
  <!-- Vertical margin of the waveforms, in pixels. -->
  <waveformPadding>50</waveformPadding>
  <!-- Mobile start beacon: one HTTP GET of this address when the app starts on a phone or
       tablet. Empty: no beacon is sent. -->
  <beaconURL></beaconURL>
  <!-- Address whose reachability says the network is usable. Empty: the streaming server
       itself (the host and port of videosBaseURL), so a private or offline setup counts as
       connected. -->
  <probeURL></probeURL>
</options>
"""


def write(path, text, encoding="utf-8"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding=encoding, newline="\n") as f:
        f.write(text)


def main():
    root, bin_dir = sys.argv[1], sys.argv[2]
    data = os.path.join(root, "data")
    write(os.path.join(data, "qel-options.xml"), OPTIONS)
    for lang in LANGS:
        write(os.path.join(data, lang, "content.xml"), content_xml(lang))
    with tempfile.TemporaryDirectory() as tmp:
        for f in P.FILMS:
            if not f.get("parts"):
                continue
            listing = os.path.join(tmp, f["name"] + ".txt")
            write(listing, "".join("%s %s\n" % (n, num(float(t))) for n, t in P.timeline(f)[0]))
            target = os.path.join(data, "cuepoints", f["name"] + ".xml")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            subprocess.run([os.path.join(bin_dir, "qel-wavegen"), "cues", listing, target], check=True)
            write(os.path.join(data, SUBTITLED, "subtitles", f["name"] + ".xml"), subtitles_xml(f))
    tags, count = analytics_xml()
    write(os.path.join(data, "qel-analytics.xml"), tags, encoding="iso-8859-1")
    total = sum(section_duration(i) for i in range(len(P.SECTIONS)))
    print("make-demo-data: %d sections, %d analytics keys, programme %.1f s (%d min %02d s)"
          % (len(P.SECTIONS), count, total, total // 60, total % 60))


if __name__ == "__main__":
    main()
