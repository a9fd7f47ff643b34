"""Lists every file that the shipped content files and the player name, and fails when one
is missing, or when both editions name the same photo or poster: a picture carries words,
so each edition shows its own. Usage: check_media.py <source folder> <bin folder>"""
import os
import sys
import xml.etree.ElementTree as ET

LANGS = ("en", "fr")
SUBTITLED = ("en",)

# Pictures and animated assets the player loads by path or logical name.
SHARED_ASSETS = ["FACEBOOK.png", "TWITTER.png", "SOUND.png", "MUTE.png", "EXPAND.png", "REDUCE.png", "PAUSE.png",
                 "PLAY.png", "close.png", "footer-background.png", "halo_texture.jpg", "texture-drag.jpg",
                 "anim/loader.svg", "anim/loader2.svg"]
LANGUAGE_ASSETS = ["AIDE.png", "APROPOS.png", "about_left.png", "about_right.png", "connection.png", "help.png",
                   "mini-timeline.png", "poster.png", "tutorial-4.png"]
ANIMATED = ["poster", "help", "about", "general_view", "mini-timeline"]


def pictures(content):
    """The photos and posters a content file names."""
    names = {e.get("src") for e in content.find("elements") if e.tag == "photo"}
    return names | {s.get("poster") for s in content.iter("section") if s.get("poster")}


def shared_pictures(root):
    """The photos and posters that more than one edition names."""
    named = [pictures(ET.parse(os.path.join(root, "data", lang, "content.xml")).getroot()) for lang in LANGS]
    return sorted(set.intersection(*named))


def playlist_entries(path):
    """The files an HLS playlist names beside it, when it can be read."""
    if not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as playlist:
        lines = [line.strip() for line in playlist]
    return [os.path.join(os.path.dirname(path), line) for line in lines if line and not line.startswith("#")]


def hls_renditions(bin_dir, stem, rates):
    """A film's HLS master playlist, its variant of each rate and the segments they name."""
    folder = os.path.join(bin_dir, "media", "hls")
    variants = [os.path.join(folder, "%s_%s.m3u8" % (stem, r)) for r in rates]
    return [os.path.join(folder, stem + ".m3u8")] + variants + [s for v in variants for s in playlist_entries(v)]


def expected(root, bin_dir):
    files = [os.path.join(bin_dir, "media", "audio", "timeline.mp3"),
             os.path.join(root, "data", "qel-options.xml"), os.path.join(root, "data", "qel-analytics.xml")]
    files += [os.path.join(root, "assets", a) for a in SHARED_ASSETS]
    options = ET.parse(os.path.join(root, "data", "qel-options.xml")).getroot()
    rates = [r.strip() for r in (options.findtext("videosBitRates") or "").split(",") if r.strip()]
    for lang in LANGS:
        files += [os.path.join(root, "assets", lang, a) for a in LANGUAGE_ASSETS]
        files += [os.path.join(root, "assets", "anim", "%s_%s.svg" % (a, lang)) for a in ANIMATED]
        content = ET.parse(os.path.join(root, "data", lang, "content.xml")).getroot()
        for tutorial in content.find("tutorials"):
            if tutorial.get("id") != "panHeader":
                for device in ("desktop", "mobile"):
                    files.append(os.path.join(root, tutorial.get(device).replace("l10n", lang, 1)))
        for waveform in content.find("waveforms"):
            files.append(os.path.join(root, "data", "waveforms", waveform.get("src")))
            files.append(os.path.join(root, "data", "cuepoints", waveform.get("cuePointsSrc")))
        for element in content.find("elements"):
            src = (element.get("src") or "").replace("l10n", lang, 1)
            if element.tag == "video":
                stem = src.split(".")[0]
                files.append(os.path.join(bin_dir, "media", "video", src))
                files += [os.path.join(bin_dir, "media", "video", "%s_%s.flv" % (stem, r)) for r in rates]
                files += hls_renditions(bin_dir, stem, rates)
            elif element.tag == "audio":
                files.append(os.path.join(bin_dir, "media", "audio", src))
            elif element.tag == "photo":
                files.append(os.path.join(bin_dir, "media", "photo", src))
            if element.get("transitionAudio"):
                files.append(os.path.join(bin_dir, "media", "audio", element.get("transitionAudio")))
            if element.get("subtitles") and lang in SUBTITLED:
                files.append(os.path.join(root, "data", lang, "subtitles", element.get("subtitles")))
        for section in content.iter("section"):
            if section.get("poster"):
                files.append(os.path.join(bin_dir, "media", "photo", section.get("poster")))
    return sorted(set(files))


def main():
    root, bin_dir = sys.argv[1], sys.argv[2]
    files = expected(root, bin_dir)
    missing = [f for f in files if not os.path.isfile(f) or os.path.getsize(f) == 0]
    for f in missing:
        print("check-demo-media: missing %s" % os.path.relpath(f, root), file=sys.stderr)
    print("check-demo-media: %d of %d named files present" % (len(files) - len(missing), len(files)))
    shared = shared_pictures(root)
    for name in shared:
        print("check-demo-media: both editions show %s" % name, file=sys.stderr)
    sys.exit(1 if missing or shared else 0)


if __name__ == "__main__":
    main()
