"""Draws the SVG sources of every picture and animated asset under assets/, in the
documentary's identity, from programme.py (the mini-timeline and general view follow the
programme's timing).

The SVG files are the sources designers edit; this script only lays out a fresh set. Run it
(python3 scripts/demo/draw_assets.py, then scripts/render-assets) after the programme's
sections change, and carry over any hand edits made since.
"""
import math
import os

import programme as P
import make_data as D
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
CH, PAPER, EMBER, GLASS, ASH, GREY, WHITE = '#1E1B18', '#F3EDE4', '#E2572B', '#2F6F73', '#8A8178', '#333333', '#FFFFFF'
DIN = 'font-family="OSP-DIN"'
INTER = 'font-family="Inter" font-weight="500"'

def svg(w, h, body, title, extra=''):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="%g" height="%g" viewBox="0 0 %g %g"%s>\n'
            '  <title>%s</title>\n%s\n</svg>\n') % (w, h, w, h, extra, escape(title), body)

def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(text)

def t(x, y, size, text, face=DIN, fill=GREY, anchor='start', extra=''):
    return '<text x="%g" y="%g" %s font-size="%g" fill="%s" text-anchor="%s"%s>%s</text>' % (x, y, face, size, fill, anchor, extra, escape(text))

# Flame mark: the documentary's emblem, a drop of fire in a glass circle.
def flame(cx, cy, r, fill=EMBER, ring=GLASS, stroke=2):
    s = r / 20.0
    path = ('M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z' %
            (cx, cy - 14 * s, cx + 9 * s, cy - 4 * s, cx + 10 * s, cy + 4 * s, cx, cy + 12 * s,
             cx - 10 * s, cy + 4 * s, cx - 9 * s, cy - 4 * s, cx, cy - 14 * s))
    return ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>' % (cx, cy, r, ring, stroke) +
            '<path d="%s" fill="%s"/>' % (path, fill))

# Waveform path: a zigzag like the player's curves, deterministic.
def zigzag(x0, y0, width, height, n, seed=1, stroke=GREY, sw=1, phase=0.0):
    pts = []
    for i in range(n + 1):
        x = x0 + width * i / n
        env = abs(math.sin(i * 0.21 + seed)) * 0.6 + abs(math.sin(i * 0.047 + seed * 2)) * 0.4
        v = env * (1 if i % 2 == 0 else -1) * height / 2
        pts.append('%.1f,%.1f' % (x, y0 + v))
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (' '.join(pts), stroke, sw)

# ---------------------------------------------------------------- footer buttons (source SVGs)
ICON = {}
ICON['FACEBOOK'] = (30, 22, '<rect x="8" y="1" width="14" height="20" rx="2" fill="none" stroke="%s" stroke-width="1.6"/><path d="M17 21 V12 H20 L20.5 9 H17 V7.5 C17 6.6 17.4 6.2 18.3 6.2 H20.6 V3.6 H18 C15.6 3.6 14.3 5 14.3 7.3 V9 H12 V12 H14.3 V21" fill="%s"/>' % (GREY, GREY))
ICON['TWITTER'] = (30, 22, '<path d="M4 17 C10 20 20 18 22 8 L25 5.5 L22 6 L24 3.5 L21 4.6 C18 2 14 4 14.8 8 C11 8 8 6 6 3.6 C5 6 6 8 7.5 9 L5.8 8.7 C6 11 7.5 12.3 9.2 12.8 L7.4 13 C8 14.6 9.6 15.5 11.3 15.6 C9.3 17 6.5 17.4 4 17 Z" fill="%s"/>' % GREY)
ICON['SOUND'] = (30, 22, '<path d="M4 8 H9 L15 3 V19 L9 14 H4 Z" fill="%s"/><path d="M18.5 7 C20.5 9 20.5 13 18.5 15 M21.5 4.5 C25 8 25 14 21.5 17.5" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % (GREY, GREY))
ICON['MUTE'] = (30, 22, '<path d="M4 8 H9 L15 3 V19 L9 14 H4 Z" fill="%s"/><path d="M19 7.5 L26 14.5 M26 7.5 L19 14.5" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % (GREY, EMBER))
ICON['EXPAND'] = (30, 22, '<path d="M5 8 V3 H11 M19 3 H25 V8 M25 14 V19 H19 M11 19 H5 V14" fill="none" stroke="%s" stroke-width="2" stroke-linecap="square"/>' % GREY)
ICON['REDUCE'] = (30, 22, '<path d="M11 3 V8 H5 M25 8 H19 V3 M19 19 V14 H25 M5 14 H11 V19" fill="none" stroke="%s" stroke-width="2" stroke-linecap="square"/>' % GREY)
ICON['PAUSE'] = (32, 32, '<circle cx="16" cy="16" r="15" fill="none" stroke="%s" stroke-width="1.5"/><rect x="11" y="9.5" width="3.6" height="13" fill="%s"/><rect x="17.4" y="9.5" width="3.6" height="13" fill="%s"/>' % (GREY, GREY, GREY))
ICON['PLAY'] = (32, 32, '<circle cx="16" cy="16" r="15" fill="none" stroke="%s" stroke-width="1.5"/><path d="M12.5 9.5 L23 16 L12.5 22.5 Z" fill="%s"/>' % (GREY, EMBER))
ICON['close'] = (64, 64, '<circle cx="32" cy="32" r="30" fill="%s"/><circle cx="32" cy="32" r="30" fill="none" stroke="%s" stroke-width="2"/><path d="M22 22 L42 42 M42 22 L22 42" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (CH, EMBER, PAPER))
for name, (w, h, body) in ICON.items():
    write('src/%s.svg' % name, svg(w, h, '  ' + body, name))

write('src/footer-background.svg', svg(64, 120, '''  <defs><linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.55"/>
    <stop offset="1" stop-color="#F3EDE4" stop-opacity="0.95"/></linearGradient></defs>
  <rect width="64" height="120" fill="url(#band)"/>
  <rect y="119" width="64" height="1" fill="#E2572B" opacity="0.5"/>''', 'footer band'))

write('src/halo_texture.svg', svg(1024, 768, '''  <defs>
    <filter id="grain" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="7"/>
      <feColorMatrix values="0 0 0 0 0.55  0 0 0 0 0.5  0 0 0 0 0.45  0 0 0 0.10 0"/></filter>
    <radialGradient id="glow" cx="0.5" cy="0.55" r="0.75"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#EFE6DA"/></radialGradient>
  </defs>
  <rect width="1024" height="768" fill="url(#glow)"/>
  <rect width="1024" height="768" filter="url(#grain)"/>''', 'halo texture'))

drag_lines = ''.join('<rect x="%d" y="0" width="1" height="768" fill="#1E1B18" opacity="%.2f"/>' % (x, 0.05 if x % 128 else 0.10) for x in range(32, 1024, 32))
write('src/texture-drag.svg', svg(1024, 768, '''  <defs>
    <filter id="grain" x="0" y="0" width="100%%" height="100%%"><feTurbulence type="fractalNoise" baseFrequency="0.7" numOctaves="2" seed="3"/>
      <feColorMatrix values="0 0 0 0 0.4  0 0 0 0 0.38  0 0 0 0 0.35  0 0 0 0.08 0"/></filter>
  </defs>
  <rect width="1024" height="768" fill="#FBF8F3"/>
  %s
  <rect width="1024" height="768" filter="url(#grain)"/>''' % drag_lines, 'pan view backdrop'))

# ---------------------------------------------------------------- localised texts
L = {
 'en': dict(help='HELP', about='ABOUT', title='THE LAST FIRE', sub='A documentary in two voices', lang='en',
            start_full='START IN FULL SCREEN', start_win='START IN THE WINDOW', conn_t='CONNECTION LOST',
            conn_1='The player waits for the network to stream the films.', conn_2='Playback starts again as soon as it is back.', conn_3='Click to close this notice.',
            tut4='Drag sideways to browse the film', tut4b='Click a page to play from there',
            tut=[('ONE VOICE', 'Click a phrase on the curve', 'to hear it again'), ('TWO VOICES', 'Move slowly over the other curve', 'to hear the other person'),
                 ('THE WHOLE FILM', 'Drag the frame along the timeline', 'or click a chapter to jump to it')],
            tutm=[('ONE VOICE', 'Tap a phrase on the curve', 'to hear it again'), ('TWO VOICES', 'Tap the other curve', 'to hear the other person'),
                  ('THE WHOLE FILM', 'Drag the frame along the timeline', 'to browse the programme')],
            partner='with the support of', credits='CREDITS', legal='Legal notice', project='About the project',
            h_wave='Waveforms: each curve is a voice. Hover the other one to switch.', h_synth='Phrases on the curve: click one to go back to it.',
            h_bar='Timeline: drag the frame to browse, click a chapter to jump.', h_pan='Drag sideways anywhere to see the film laid out as pages.',
            h_buttons='Play and pause, share, sound, full screen.', h_title='HOW TO WATCH', poster_tag='Saint-Aurel-des-Crêtes, 30 November'),
 'fr': dict(help='AIDE', about='À PROPOS', title='LE DERNIER FEU', sub='Un documentaire à deux voix', lang='fr',
            start_full='COMMENCER EN PLEIN ÉCRAN', start_win='COMMENCER DANS LA FENÊTRE', conn_t='CONNEXION PERDUE',
            conn_1='Le lecteur attend le réseau pour diffuser les films.', conn_2='La lecture reprend dès son retour.', conn_3='Cliquez pour fermer ce message.',
            tut4='Glissez sur le côté pour parcourir le film', tut4b='Cliquez sur une page pour la lire',
            tut=[('UNE VOIX', 'Cliquez sur une phrase de la courbe', 'pour la réentendre'), ('DEUX VOIX', 'Passez lentement sur l\'autre courbe', 'pour entendre l\'autre personne'),
                 ('TOUT LE FILM', 'Faites glisser le cadre sur la frise', 'ou cliquez sur un chapitre')],
            tutm=[('UNE VOIX', 'Touchez une phrase de la courbe', 'pour la réentendre'), ('DEUX VOIX', 'Touchez l\'autre courbe', 'pour entendre l\'autre personne'),
                  ('TOUT LE FILM', 'Faites glisser le cadre sur la frise', 'pour parcourir le programme')],
            partner='avec le soutien de', credits='GÉNÉRIQUE', legal='Mentions légales', project='À propos du projet',
            h_wave='Les courbes : chacune est une voix. Survolez l\'autre pour changer.', h_synth='Les phrases sur la courbe : cliquez pour y revenir.',
            h_bar='La frise : faites glisser le cadre, cliquez sur un chapitre.', h_pan='Glissez sur le côté pour voir le film en pages.',
            h_buttons='Lecture et pause, partage, son, plein écran.', h_title='COMMENT REGARDER', poster_tag='Saint-Aurel-des-Crêtes, 30 novembre'),
}

PARTNERS = [('Fondation Braise', 'https://www.fondation-braise.example.org/'), ('Région des Crêtes', 'https://www.region-cretes.example.org/'),
            ('Musée de Vernolles', 'https://www.musee-vernolles.example.org/'), ('Radio Vallée', 'https://www.radio-vallee.example.org/'),
            ('Atelier Lumen', 'https://www.atelier-lumen.example.org/'), ('Cinéfonds', 'https://www.cinefonds.example.org/')]
PRODUCER = ('Les Films de la Halle', 'https://www.films-de-la-halle.example.org/')
BROADCASTER_LEGAL = 'https://www.tele-cretes.example.org/mentions-legales'
PROJECT = {'en': 'https://www.films-de-la-halle.example.org/en/the-last-fire', 'fr': 'https://www.films-de-la-halle.example.org/fr/le-dernier-feu'}
NEW_WINDOW = {'en': {'partner-6'}, 'fr': {'partner-2'}}

CREDITS = [('Réalisation / Directed by', 'Margaux Delisle'), ('Image / Camera', 'Yanis Corbel'), ('Son / Sound', 'Ilse Marchetti'),
           ('Montage / Editing', 'Paul-Henri Vasseur'), ('Musique / Music', 'Les Souffleurs de Nuit'), ('Production', 'Les Films de la Halle'),
           ('Coproduction', 'Télé-Crêtes'), ('Avec / With', 'Odile Farrand, Lucien Varenne, Théo Brassac'), ('', 'Amina Selloum, Jeanne Castaing, Bastien Roche')]

for lang, T in L.items():
    tw = lambda s, sz: len(s) * sz * 0.42
    write('src/%s/AIDE.svg' % lang, svg(40, 22, '  ' + t(20, 18, 20, T['help'], anchor='middle'), T['help']))
    write('src/%s/APROPOS.svg' % lang, svg(80, 22, '  ' + t(40, 18, 20, T['about'], anchor='middle'), T['about']))
    write('src/%s/connection.svg' % lang, svg(495, 286, '\n'.join([
        '  <rect x="1" y="1" width="493" height="284" rx="6" fill="%s" stroke="%s" stroke-width="2"/>' % (PAPER, EMBER),
        '  ' + flame(70, 80, 30),
        '  ' + t(120, 94, 40, T['conn_t'], fill=CH),
        '  ' + t(40, 160, 15, T['conn_1'], face=INTER, fill=GREY),
        '  ' + t(40, 188, 15, T['conn_2'], face=INTER, fill=GREY),
        '  ' + t(40, 250, 13, T['conn_3'], face=INTER, fill=ASH)]), T['conn_t']))
    # Mobile poster
    write('src/%s/poster.svg' % lang, svg(1024, 768, '\n'.join([
        '  <defs><radialGradient id="fire" cx="0.5" cy="0.62" r="0.6"><stop offset="0" stop-color="#7A2E14"/><stop offset="1" stop-color="%s"/></radialGradient></defs>' % CH,
        '  <rect width="1024" height="768" fill="url(#fire)"/>',
        '  ' + zigzag(112, 520, 800, 90, 160, seed=2, stroke=EMBER, sw=1.5),
        '  ' + flame(512, 210, 56, ring=PAPER),
        '  ' + t(512, 390, 120, T['title'], fill=PAPER, anchor='middle'),
        '  ' + t(512, 440, 24, T['sub'], face=INTER, fill=ASH, anchor='middle'),
        '  ' + t(512, 650, 20, T['poster_tag'], face=INTER, fill=PAPER, anchor='middle'),
        '  ' + t(512, 700, 16, 'Touchez pour commencer' if lang == 'fr' else 'Tap to start', face=INTER, fill=EMBER, anchor='middle')]), T['title']))
    # Tutorial 4 (pan view) and the help tutorials
    def tutorial(title, l1, l2, kind, w=420, h=180):
        art = {1: zigzag(30, 120, 140, 50, 28, seed=1, stroke=GREY) + '<circle cx="100" cy="98" r="7" fill="%s"/>' % EMBER,
               2: zigzag(30, 95, 140, 34, 28, seed=1, stroke=GREY) + zigzag(30, 140, 140, 34, 28, seed=3, stroke=EMBER),
               3: '<rect x="30" y="118" width="150" height="10" fill="%s" opacity="0.3"/><rect x="80" y="110" width="46" height="26" fill="none" stroke="%s" stroke-width="2"/>' % (ASH, GREY),
               4: '<path d="M40 120 H170 M40 120 l14 -10 M40 120 l14 10 M170 120 l-14 -10 M170 120 l-14 10" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % EMBER}[kind]
        return svg(w, h, '\n'.join([
            '  <rect x="0.5" y="0.5" width="%g" height="%g" rx="8" fill="%s" opacity="0.94" stroke="%s"/>' % (w - 1, h - 1, PAPER, ASH),
            '  ' + art,
            '  ' + t(200, 70, 30, title, fill=EMBER),
            '  ' + t(200, 108, 14, l1, face=INTER, fill=GREY),
            '  ' + t(200, 130, 14, l2, face=INTER, fill=GREY)]), title)
    write('src/%s/tutorial-4.svg' % lang, tutorial('PAN' if lang == 'en' else 'PANORAMA', T['tut4'], T['tut4b'], 4, w=500))
    for n in range(3):
        write('src/help/tutorial-%d_%s.svg' % (n + 1, lang), tutorial(*T['tut'][n], n + 1, w=500))
        write('src/help/tutorial-%d_tablet_%s.svg' % (n + 1, lang), tutorial(*T['tutm'][n], n + 1, w=500))

    # Help (mobile still) and the desktop animated help share one drawing
    def help_body(animated):
        parts = ['  <rect width="1024" height="768" fill="%s"/>' % PAPER,
                 '  ' + t(64, 110, 64, T['h_title'], fill=CH),
                 '  ' + flame(900, 100, 30)]
        rows = [(T['h_wave'], 'wave'), (T['h_synth'], 'synth'), (T['h_bar'], 'bar'), (T['h_pan'], 'pan'), (T['h_buttons'], 'buttons')]
        for i, (label, key) in enumerate(rows):
            y = 200 + i * 105
            pic = {'wave': zigzag(64, y, 220, 40, 44, seed=1, stroke=GREY) + zigzag(64, y + 34, 220, 28, 44, seed=4, stroke=EMBER),
                   'synth': zigzag(64, y + 16, 220, 36, 44, seed=2, stroke=GREY) + t(150, y - 8, 16, 'Odile Farrand', face=INTER, fill=CH),
                   'bar': '<rect x="64" y="%g" width="220" height="12" fill="%s" opacity="0.35"/><rect x="140" y="%g" width="52" height="30" fill="none" stroke="%s" stroke-width="2"/>' % (y + 6, ASH, y - 3, GREY),
                   'pan': '<rect x="64" y="%g" width="100" height="56" fill="#FFFFFF" stroke="%s"/><rect x="184" y="%g" width="100" height="56" fill="#FFFFFF" stroke="%s"/>' % (y - 12, ASH, y - 12, ASH),
                   'buttons': '<circle cx="80" cy="%g" r="14" fill="none" stroke="%s" stroke-width="1.5"/><path d="M75 %g l12 7 l-12 7 Z" fill="%s"/>' % (y + 16, GREY, y + 9, EMBER)}[key]
            row = '%s\n    %s\n    %s' % (pic, '<rect x="320" y="%g" width="4" height="40" fill="%s"/>' % (y - 4, EMBER), t(340, y + 24, 19, label, face=INTER, fill=GREY))
            if animated:
                parts.append('  <g id="help-%s" data-role="hover-zone">\n    <rect x="48" y="%g" width="928" height="92" fill="%s" opacity="0.001"/>\n    <rect id="help-%s-glow" data-role="hover" x="48" y="%g" width="928" height="92" rx="6" fill="#FFFFFF"/>\n    %s\n  </g>' % (key, y - 34, PAPER, key, y - 34, row))
            else:
                parts.append('  ' + row)
        return '\n'.join(parts)
    write('src/%s/help.svg' % lang, svg(1024, 768, help_body(False), T['h_title']))
    write('anim/help_%s.svg' % lang, svg(1024, 768, help_body(True), T['h_title']))

    # About: mobile columns
    left = ['  <rect width="512" height="768" fill="%s"/>' % CH, '  ' + flame(256, 180, 60, ring=PAPER),
            '  ' + t(256, 330, 64, T['title'], fill=PAPER, anchor='middle'), '  ' + t(256, 370, 18, T['sub'], face=INTER, fill=ASH, anchor='middle'),
            '  ' + t(256, 600, 16, PRODUCER[0], face=INTER, fill=PAPER, anchor='middle'), '  ' + t(256, 626, 14, 'Télé-Crêtes', face=INTER, fill=ASH, anchor='middle')]
    write('src/%s/about_left.svg' % lang, svg(512, 768, '\n'.join(left), T['about']))
    right = ['  <rect width="400" height="1600" fill="%s"/>' % PAPER, '  ' + t(32, 70, 40, T['credits'], fill=CH)]
    y = 130
    for role, who in CREDITS:
        if role:
            right.append('  ' + t(32, y, 13, role.upper(), face=INTER, fill=ASH)); y += 22
        for name in who.split(', '):
            right.append('  ' + t(32, y, 17, name, face=INTER, fill=GREY)); y += 26
        y += 18
    right.append('  ' + t(32, y + 20, 26, T['partner'].upper(), fill=EMBER)); y += 70
    for name, _ in PARTNERS:
        right.append('  ' + t(32, y, 17, name, face=INTER, fill=GREY)); y += 36
    y += 40
    right.append('  ' + t(32, y, 13, '© 2026 Les Films de la Halle, Télé-Crêtes', face=INTER, fill=ASH)); y += 30
    story = {'fr': ['Tous les personnages, lieux et', 'entreprises de ce film sont inventés.'], 'en': ['Every person, place and company', 'in this film is invented.']}[lang]
    for s in story:
        right.append('  ' + t(32, y, 13, s, face=INTER, fill=ASH)); y += 22
    write('src/%s/about_right.svg' % lang, svg(400, 1600, '\n'.join(right), T['credits']))

    # About: desktop animated, with the nine links
    def link(lid, x, y, w, h, href, inner):
        target = ' data-target="new"' if lid in NEW_WINDOW[lang] else ''
        return ('  <g id="%s" data-href=%s%s>\n    <rect x="%g" y="%g" width="%g" height="%g" rx="4" fill="#FFFFFF" stroke="%s"/>\n'
                '    <rect id="%s-hover" data-role="hover" x="%g" y="%g" width="%g" height="%g" rx="4" fill="%s" opacity="0.15"/>\n    %s\n  </g>') % (
                lid, quoteattr(href), target, x, y, w, h, ASH, lid, x, y, w, h, EMBER, inner)
    body = ['  <rect width="1024" height="768" fill="%s"/>' % PAPER,
            '  <rect width="360" height="768" fill="%s"/>' % CH, '  ' + flame(180, 170, 56, ring=PAPER),
            '  ' + t(180, 310, 52, T['title'], fill=PAPER, anchor='middle'), '  ' + t(180, 346, 16, T['sub'], face=INTER, fill=ASH, anchor='middle'),
            '  ' + t(420, 100, 44, T['credits'], fill=CH)]
    y = 150
    for role, who in CREDITS:
        body.append('  ' + t(420, y, 12, role.upper(), face=INTER, fill=ASH))
        body.append('  ' + t(620, y, 15, who, face=INTER, fill=GREY)); y += 30
    body.append(link('legal-notice', 40, 420, 280, 40, BROADCASTER_LEGAL, t(180, 446, 16, T['legal'], face=INTER, fill=CH, anchor='middle')))
    body.append(link('project', 40, 476, 280, 40, PROJECT[lang], t(180, 502, 16, T['project'], face=INTER, fill=CH, anchor='middle')))
    body.append(link('producer-logo', 40, 560, 280, 120, PRODUCER[1], flame(110, 620, 30) + t(200, 615, 18, 'LES FILMS', fill=CH, anchor='middle') + t(200, 640, 18, 'DE LA HALLE', fill=CH, anchor='middle')))
    body.append('  ' + t(420, 470, 26, T['partner'].upper(), fill=EMBER))
    for i, (name, href) in enumerate(PARTNERS):
        x = 420 + (i % 3) * 190; yy = 500 + (i // 3) * 110
        body.append(link('partner-%d' % (i + 1), x, yy, 170, 90, href,
                         '<circle cx="%g" cy="%g" r="16" fill="none" stroke="%s" stroke-width="3"/>' % (x + 85, yy + 32, [EMBER, GLASS, ASH][i % 3]) +
                         t(x + 85, yy + 74, 13, name, face=INTER, fill=GREY, anchor='middle')))
    body.append('  ' + t(420, 740, 12, ' '.join(story), face=INTER, fill=ASH))
    write('anim/about_%s.svg' % lang, svg(1024, 768, '\n'.join(body), T['credits']))

    # Desktop animated poster
    waveform_closed = '<rect x="312" y="545" width="400" height="2" fill="%s"/>' % EMBER
    poster = ['  <defs><radialGradient id="fire" cx="0.5" cy="0.62" r="0.6"><stop offset="0" stop-color="#7A2E14"/><stop offset="1" stop-color="%s"/></radialGradient>' % CH,
              '    <radialGradient id="ember" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.55"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>' % (EMBER, EMBER),
              '  <g id="background" data-role="hover-zone">',
              '    <rect width="1024" height="768" fill="url(#fire)"/>',
              '    <g id="background-glow" data-role="hover">',
              '      <g id="background-embers" data-spin="6">',
              ''.join('<circle cx="%g" cy="%g" r="%g" fill="url(#ember)"/>' % (512 + 330 * math.cos(a), 384 + 330 * math.sin(a), 60 + 30 * (k % 3)) for k, a in enumerate([i * math.pi / 4 for i in range(8)])),
              '      </g>', '    </g>', '  </g>',
              '  ' + flame(512, 170, 50, ring=PAPER),
              '  ' + t(512, 330, 110, T['title'], fill=PAPER, anchor='middle'),
              '  ' + t(512, 375, 22, T['sub'], face=INTER, fill=ASH, anchor='middle'),
              '  <g id="waveform" data-role="hover-zone">',
              '    <rect x="312" y="495" width="400" height="100" fill="%s" opacity="0.001"/>' % CH,
              '    ' + waveform_closed,
              '    <g id="waveform-open" data-role="hover">' + zigzag(312, 546, 400, 90, 120, seed=2, stroke=EMBER, sw=1.5) + zigzag(312, 546, 400, 50, 120, seed=5, stroke=PAPER, sw=1) + '</g>',
              '  </g>',
              '  ' + t(512, 630, 16, T['poster_tag'], face=INTER, fill=PAPER, anchor='middle')]
    for bid, notify, x, label in (('start-fullscreen', 'start_fullscreen', 262, T['start_full']), ('start-normal', 'start_normal', 532, T['start_win'])):
        poster.append('  <g id="%s" data-notify="%s">\n    <rect x="%g" y="420" width="230" height="46" rx="23" fill="none" stroke="%s" stroke-width="2"/>\n'
                      '    <rect id="%s-hover" data-role="hover" x="%g" y="420" width="230" height="46" rx="23" fill="%s"/>\n    %s\n  </g>' % (
                          bid, notify, x, PAPER, bid, x, EMBER, t(x + 115, 449, 17, label, fill=PAPER, anchor='middle')))
    poster.append('  <g id="partner-logo" data-href="%s" data-target="new">\n    <rect x="804" y="690" width="200" height="58" rx="4" fill="%s" opacity="0.001"/>\n'
                  '    %s\n    %s\n    %s\n    <rect id="partner-logo-hover" data-role="hover" x="804" y="742" width="200" height="2" fill="%s"/>\n  </g>' % (
                      PARTNERS[0][1], CH, flame(830, 719, 14, ring=ASH), t(852, 714, 11, T['partner'], face=INTER, fill=ASH), t(852, 736, 18, PARTNERS[0][0].upper(), fill=PAPER), EMBER))
    write('anim/poster_%s.svg' % lang, svg(1024, 768, '\n'.join(poster), T['title']))

# ---------------------------------------------------------------- timeline geometry
starts, total = [], 0.0
for i in range(len(P.SECTIONS)):
    starts.append(total); total += D.section_duration(i)
MINI = ['1-1', '3', '4-1', '4-2', '6-2', '7', '8-1', '8-3', '8-4', '8-5', '10-2', '10-3', '11', '12-1', '12-4', '14-2', '15', '16-1', '17', '19-2', '19-3', '20']
ids = [s['id'] for s in P.SECTIONS]
assert all(m in ids for m in MINI)

def mini_timeline(lang, animated, W=640, H=32):
    i = 0 if lang == 'fr' else 1
    out = ['  <rect width="%g" height="%g" fill="#FFFFFF" opacity="0.001"/>' % (W, H)]
    chapter_colours = [ASH, EMBER, GLASS, '#7A2E14']
    for c, (cid, names, _) in enumerate(P.CHAPTERS):
        idx = [k for k, s in enumerate(P.SECTIONS) if s['chapter'] == c]
        x0 = starts[idx[0]] / total * W; x1 = (starts[idx[-1]] + D.section_duration(idx[-1])) / total * W
        out.append('  <rect x="%.1f" y="22" width="%.1f" height="4" fill="%s"/>' % (x0, x1 - x0 - 1, chapter_colours[c]))
        if not animated:
            out.append('  ' + t(x0 + 2, 17, 9, names[i].upper(), fill=GREY))
    for k in range(len(P.SECTIONS)):
        x = starts[k] / total * W
        out.append('  <rect x="%.1f" y="19" width="1" height="10" fill="%s" opacity="0.6"/>' % (x, GREY))
    if animated:
        for n, sid in enumerate(MINI, start=1):
            k = ids.index(sid)
            x = (starts[k] + min(2.0, D.section_duration(k) / 2)) / total * W
            desc = P.SECTIONS[k]['description'][i]
            anchor = 'start' if x < W * 0.2 else 'end' if x > W * 0.8 else 'middle'
            out.append(('  <g id="chapter-%d" data-notify="timeline_navigation" data-section-id="%s">\n'
                        '    <rect x="%.1f" y="0" width="14" height="%g" fill="#FFFFFF" opacity="0.001"/>\n'
                        '    <circle cx="%.1f" cy="24" r="3" fill="%s"/>\n'
                        '    <g id="chapter-%d-over" data-role="hover">\n'
                        '      <circle cx="%.1f" cy="24" r="5" fill="%s"/>\n'
                        '      %s\n    </g>\n  </g>') % (
                           n, sid, x - 7, H, x, GREY, n, x, EMBER, t(x, 12, 10, desc, face=INTER, fill=CH, anchor=anchor)))
    return svg(W, H, '\n'.join(out), 'mini-timeline')

for lang in L:
    write('anim/mini-timeline_%s.svg' % lang, mini_timeline(lang, True))
    write('src/%s/mini-timeline.svg' % lang, mini_timeline(lang, False))

# General view: the whole programme as one wide picture
for lang, T in L.items():
    i = 0 if lang == 'fr' else 1
    W, H = 4400, 768
    out = ['  <rect width="%g" height="%g" fill="%s"/>' % (W, H, PAPER), '  ' + t(60, 110, 72, T['title'], fill=CH),
           '  ' + zigzag(60, 580, W - 120, 120, 1200, seed=3, stroke=ASH, sw=1)]
    for c, (cid, names, _) in enumerate(P.CHAPTERS):
        idx = [k for k, s in enumerate(P.SECTIONS) if s['chapter'] == c]
        x0 = 60 + starts[idx[0]] / total * (W - 120); x1 = 60 + (starts[idx[-1]] + D.section_duration(idx[-1])) / total * (W - 120)
        out.append('  <rect x="%.1f" y="200" width="%.1f" height="6" fill="%s"/>' % (x0, x1 - x0 - 8, [ASH, EMBER, GLASS, '#7A2E14'][c]))
        out.append('  ' + t(x0, 260, 44, names[i].upper(), fill=CH))
        for n, k in enumerate(idx):
            x = 60 + starts[k] / total * (W - 120)
            out.append('  <rect x="%.1f" y="300" width="1" height="%d" fill="%s"/>' % (x, 160, GREY))
            out.append('  ' + t(x + 6, 320 + (n % 5) * 30, 15, P.SECTIONS[k]['description'][i], face=INTER, fill=GREY))
    write('anim/general_view_%s.svg' % lang, svg(W, H, '\n'.join(out), T['title']))

# Loaders
write('anim/loader.svg', svg(32, 32, '''  <circle cx="16" cy="16" r="12" fill="none" stroke="%s" stroke-width="3" opacity="0.25"/>
  <g id="loader-arc" data-spin="360">
    <path d="M16 4 A12 12 0 0 1 28 16" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>
  </g>''' % (GREY, EMBER), 'loader'))
write('anim/loader2.svg', svg(48, 48, '''  <circle cx="24" cy="24" r="22" fill="%s" opacity="0.6"/>
  <g id="loader2-dots" data-spin="270">
    <circle cx="24" cy="8" r="4" fill="%s"/><circle cx="38" cy="30" r="4" fill="%s" opacity="0.7"/><circle cx="10" cy="30" r="4" fill="%s" opacity="0.4"/>
  </g>''' % (CH, EMBER, EMBER, EMBER), 'loader2'))
