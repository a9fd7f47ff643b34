"""The shipped documentary, written once: "Le Dernier Feu" / "The Last Fire".

A fictional glassworks, the Verrerie Marchais in the fictional hill town of
Saint-Aurel-des-Crêtes, lets its furnace go out after 140 years. Everyone and everything
here is invented. The films are spoken in French; the English edition reads English
subtitles that translate each spoken line.

Every data file under data/ is written from this module by scripts/make-demo-data, and
scripts/make-demo-media speaks the same lines at the same times, so the cue points, the
subtitles and the waveforms all follow one script.
"""

# Speech timing. A line is spoken from its start for an estimated length; the media maker
# speeds a line up when the voice takes longer than its slot.
CHARS_PER_SECOND = 14.5
LINE_GAP = 1.2
PART_LEAD = 1.5
PART_TAIL = 3.0


def line_length(text):
    return round(len(text) / CHARS_PER_SECOND + 0.4, 2)


# Voices of espeak-ng, one per person.
VOICES = {
    "narrator": "fr+m3",
    "odile": "fr+f3",
    "lucien": "fr+m1",
    "amina": "fr+f2",
    "theo": "fr+m4",
    "castaing": "fr+f4",
    "bastien": "fr+m7",
}

# The stretches that both streams of a pair play after their parallel parts: one
# definition each, so the two streams cannot drift apart.
SHARED_04_FOUR_06 = ("04_FOUR_06", "narrator", 9, [
    ("La halle du four, construite en mille huit cent quatre-vingt-deux.",
     "The furnace hall, built in eighteen eighty-two."),
])
SHARED_08_SOUF_5 = ("08_SOUF_5", "narrator", 12, [
    ("Un verre à pied demande onze gestes et quatre mains.",
     "A stemmed glass takes eleven movements and four hands."),
])
SHARED_08_SOUF_7 = ("08_SOUF_7", "narrator", 0, [
    ("Odile en a fait plus de deux cent mille.",
     "Odile has made more than two hundred thousand of them."),
])
SHARED_08_SOUF_9 = ("08_SOUF_9", "odile", 8, [
    ("Le dernier, je le garderai pour moi.",
     "The last one, I will keep for myself."),
])
SHARED_08_SOUF_11 = ("08_SOUF_11", "narrator", 9, [
    ("L'atelier de soufflage, au premier étage de la halle.",
     "The blowing shop, on the first floor of the hall."),
])
SHARED_11_MET_05 = ("11_MET_05", "narrator", 0, [
    ("Le soir, les pièces taillées passent au contrôle, une par une, devant la lampe.",
     "In the evening the cut pieces go to inspection, one by one, under the lamp."),
])
SHARED_15_COUL_5 = ("15_COUL_5", "narrator", 0, [
    ("À vingt-deux heures dix, la flamme devient rouge, puis noire.",
     "At ten past ten at night, the flame turns red, then black."),
])
SHARED_15_COUL_6 = ("15_COUL_6", "narrator", 9, [
    ("La place de la halle, le soir du trente novembre.",
     "The hall square, on the evening of the thirtieth of November."),
])

# Films and sounds. Each part runs from its cue point to the next one; `min` gives a part
# enough room for the overlays that play over it. Parallel streams ("H" upper, "B" lower)
# number their parts with the odd and the even numbers of one count and share the names of
# the stretch that follows the parallel one.
FILMS = [
    {"name": "01_INTRO", "kind": "video", "title": ("Ouverture", "Opening"), "end": "01_INTRO_6", "parts": [
        ("01_INTRO_1", "narrator", 13, [
            ("Il y a une lettre sur la table de la cuisine d'Odile Farrand.",
             "There is a letter on Odile Farrand's kitchen table."),
            ("Elle dit que le four de la verrerie s'éteindra le trente novembre.",
             "It says the glassworks furnace will go out on the thirtieth of November."),
        ]),
        ("01_INTRO_2", "narrator", 0, [
            ("Saint-Aurel-des-Crêtes vit autour de ce feu depuis cent quarante ans.",
             "Saint-Aurel-des-Crêtes has lived around that fire for a hundred and forty years."),
            ("On l'allumait une fois, et on ne l'éteignait plus.",
             "It was lit once, and never put out."),
        ]),
        ("01_INTRO_3", "odile", 12, [
            ("Mon père soufflait le verre, ma mère le taillait.",
             "My father blew the glass, my mother cut it."),
            ("Moi, je suis entrée à seize ans, avec les mains froides.",
             "I started at sixteen, with cold hands."),
        ]),
        ("01_INTRO_4", "odile", 0, [
            ("Le verre, il faut l'écouter. Quand il chante, il est prêt.",
             "You have to listen to glass. When it sings, it is ready."),
            ("Cette année, on va l'écouter une dernière fois.",
             "This year, we will listen to it one last time."),
        ]),
        ("01_INTRO_5", "narrator", 10, [
            ("La verrerie Marchais tient le haut de la vallée, entre la rivière et la forêt.",
             "The Marchais glassworks holds the head of the valley, between the river and the forest."),
            ("Les fenêtres de la halle restent allumées toute la nuit, comme un phare.",
             "The windows of the hall stay lit all night, like a lighthouse."),
        ]),
    ]},
    {"name": "03_ATELIER", "kind": "audio", "title": ("L'atelier", "The workshop"), "end": "03_ATELIER_2",
     "max_value": 24, "parts": [
        ("03_ATELIER_1", "lucien", 0, [
            ("Ici, on entend tout: le souffle du four, les cannes qui tournent, les moules qui claquent.",
             "In here you hear everything: the furnace breathing, the pipes turning, the moulds snapping shut."),
            ("Le matin, avant le jour, c'est le plus beau bruit du monde.",
             "In the morning, before daylight, it is the finest sound in the world."),
            ("Le jour où il se taira, je crois que je ne dormirai plus.",
             "The day it falls silent, I don't think I will sleep any more."),
        ]),
    ]},
    {"name": "04B_FOUR", "kind": "video", "title": ("Le four, Lucien", "The furnace, Lucien"), "pair": "04H_FOUR",
     "end": "04_FOUR_07", "parts": [
        ("04B_FOUR_T_01", "lucien", 0, [
            ("Le four, je le connais comme un cheval. Il a ses humeurs.",
             "I know the furnace like a horse. It has its moods."),
            ("Le lundi, il est paresseux. Le vendredi, il veut tout manger.",
             "On Mondays it is lazy. On Fridays it wants to eat everything."),
        ]),
        ("04B_FOUR_T_03", "lucien", 0, [
            ("Quand il tire trop, le verre bulle. Alors on ferme un peu la porte.",
             "When it draws too hard, the glass bubbles. So we close the door a little."),
        ]),
        ("04_FOUR_05", "narrator", 0, [
            ("Lucien Varenne a tenu le four pendant trente-deux ans.",
             "Lucien Varenne kept the furnace for thirty-two years."),
        ]),
        SHARED_04_FOUR_06,
    ]},
    {"name": "04H_FOUR", "kind": "video", "title": ("Le four, Théo", "The furnace, Théo"), "pair": "04B_FOUR",
     "end": "04_FOUR_07", "parts": [
        ("04H_FOUR_M_02", "theo", 0, [
            ("Moi, le four, il me fait encore un peu peur. Il respire.",
             "The furnace still scares me a little. It breathes."),
            ("Quand on ouvre la porte, la chaleur vous pousse en arrière.",
             "When you open the door, the heat pushes you back."),
        ]),
        ("04H_FOUR_M_04", "theo", 0, [
            ("Lucien m'a appris à lire la flamme. Orange, on attend. Blanche, on y va.",
             "Lucien taught me to read the flame. Orange, we wait. White, we go."),
        ]),
        ("04_FOUR_05", "narrator", 0, [
            ("Théo Brassac est le dernier apprenti de la maison.",
             "Théo Brassac is the last apprentice of the house."),
        ]),
        SHARED_04_FOUR_06,
    ]},
    {"name": "06_BRAISES", "kind": "video", "title": ("Les braises", "The embers"), "end": "06_BRAISES_3", "parts": [
        ("06_BRAISES_1", "narrator", 14, [
            ("La nuit, une seule équipe garde le feu.",
             "At night, a single crew keeps the fire."),
            ("Trois hommes, une femme, et le ronflement du four jusqu'au matin.",
             "Three men, one woman, and the furnace roaring until morning."),
        ]),
        ("06_BRAISES_2", "odile", 0, [
            ("On mangeait la soupe devant la gueule du four, c'était notre cheminée.",
             "We ate our soup in front of the furnace mouth, it was our fireplace."),
        ]),
    ]},
    {"name": "06_NUIT_AMBIANCE", "kind": "ambience", "title": ("Ambiance de nuit", "Night ambience"),
     "seconds": 12},
    {"name": "07_ODILE", "kind": "video", "title": ("Odile", "Odile"), "end": "07_ODILE_3", "delta": 40,
     "transition": ("transition_1.mp3", 14), "parts": [
        ("07_ODILE_1", "odile", 0, [
            ("Souffler, ce n'est pas souffler fort. C'est souffler juste.",
             "Blowing isn't blowing hard. It's blowing true."),
            ("Un verre, c'est une respiration qu'on a gardée.",
             "A glass is a breath that you kept."),
        ]),
        ("07_ODILE_2", "odile", 0, [
            ("J'ai fait des verres pour des mariages, pour des enterrements, pour des gens que je ne connaîtrai jamais.",
             "I made glasses for weddings, for funerals, for people I will never know."),
        ]),
    ]},
    {"name": "08H_SOUFFLE", "kind": "video", "title": ("Le souffle, Odile", "The breath, Odile"),
     "pair": "08B_SOUFFLE", "end": "08_SOUF_13", "parts": [
        ("08H_SOUF_M1", "odile", 0, [
            ("Regarde, Théo. Tu tournes, tu ne t'arrêtes jamais de tourner.",
             "Look, Théo. You turn, you never stop turning."),
            ("Si tu t'arrêtes, il tombe. Le verre n'attend personne.",
             "If you stop, it drops. Glass waits for no one."),
        ]),
        ("08H_SOUF_M3", "odile", 0, [
            ("Voilà. Tu l'as senti, là? Il s'est ouvert tout seul.",
             "There. Did you feel it? It opened by itself."),
        ]),
        SHARED_08_SOUF_5,
        SHARED_08_SOUF_7,
        SHARED_08_SOUF_9,
        SHARED_08_SOUF_11,
    ]},
    {"name": "08B_SOUFFLE", "kind": "video", "title": ("Le souffle, Théo", "The breath, Théo"),
     "pair": "08H_SOUFFLE", "end": "08_SOUF_13", "parts": [
        ("08B_SOUF_T2", "theo", 0, [
            ("Elle dit tourne, tourne. Mais la canne pèse trois kilos!",
             "She says turn, turn. But the pipe weighs three kilos!"),
            ("Et elle, elle fait ça en parlant de la météo.",
             "And she does it while talking about the weather."),
        ]),
        ("08B_SOUF_T4", "theo", 0, [
            ("Je crois que je l'ai eu. Mon premier vrai verre.",
             "I think I've got it. My first real glass."),
        ]),
        SHARED_08_SOUF_5,
        SHARED_08_SOUF_7,
        SHARED_08_SOUF_9,
        SHARED_08_SOUF_11,
    ]},
    {"name": "09_METIERS", "kind": "audio", "title": ("Les métiers", "The trades"), "end": "09_METIERS_2",
     "transition": ("transition_1.mp3", 9), "parts": [
        ("09_METIERS_1", "amina", 0, [
            ("Cueilleur, souffleur, tailleur, graveur, emballeur: il y avait vingt-trois métiers ici.",
             "Gatherer, blower, cutter, engraver, packer: there were twenty-three trades here."),
            ("Aujourd'hui, il en reste sept, et quarante et une personnes.",
             "Today seven are left, and forty-one people."),
        ]),
    ]},
    {"name": "10_AMINA", "kind": "video", "title": ("Amina", "Amina"), "end": "10_AMINA_4", "parts": [
        ("10_AMINA_1", "amina", 13, [
            ("Je suis déléguée du personnel depuis neuf ans.",
             "I have been the staff representative for nine years."),
            ("Avant, j'étais au tri, au bout de la chaîne.",
             "Before that I was in sorting, at the end of the line."),
        ]),
        ("10_AMINA_2", "amina", 0, [
            ("Quand la lettre est arrivée, j'ai fait la liste de tout le monde, avec les âges.",
             "When the letter came, I made a list of everyone, with their ages."),
            ("Le plus jeune a dix-neuf ans. La plus ancienne en a soixante et un.",
             "The youngest is nineteen. The longest-serving is sixty-one."),
        ]),
        ("10_AMINA_3", "amina", 0, [
            ("On a obtenu une chose: le four sera éteint par nous, pas par un huissier.",
             "We won one thing: the furnace will be put out by us, not by a bailiff."),
            ("Et chacun pourra emporter un verre de la dernière coulée.",
             "And everyone may take home a glass from the last pour."),
        ]),
    ]},
    {"name": "11B_METIERS", "kind": "video", "title": ("La taille, Jeanne", "Cutting, Jeanne"), "pair": "11H_METIERS",
     "end": "11_MET_06", "parts": [
        ("11B_MET_T_01", "castaing", 0, [
            ("Je taille les verres depuis l'âge de vingt ans. La meule ne pardonne rien.",
             "I have cut glasses since I was twenty. The wheel forgives nothing."),
        ]),
        ("11B_MET_T_03", "castaing", 0, [
            ("Une étoile, c'est seize coups de meule. Pas un de plus.",
             "A star is sixteen strokes of the wheel. Not one more."),
        ]),
        SHARED_11_MET_05,
    ]},
    {"name": "11H_METIERS", "kind": "video", "title": ("La gravure, Bastien", "Engraving, Bastien"),
     "pair": "11B_METIERS", "end": "11_MET_06", "parts": [
        ("11H_MET_M_02", "bastien", 0, [
            ("La gravure, c'est de la patience et une main qui ne tremble pas.",
             "Engraving is patience and a hand that does not shake."),
        ]),
        ("11H_MET_M_04", "bastien", 0, [
            ("J'ai gravé le nom de la ville sur le dernier lustre de la mairie.",
             "I engraved the town's name on the last chandelier of the town hall."),
        ]),
        SHARED_11_MET_05,
    ]},
    {"name": "12_THEO", "kind": "video", "title": ("Théo", "Théo"), "end": "12_THEO_5", "parts": [
        ("12_THEO_1", "theo", 0, [
            ("Mes copains sont partis à la ville. Moi, je voulais le feu.",
             "My friends went off to the city. I wanted the fire."),
            ("Ma mère disait que j'étais fou. Mon grand-père, lui, était content.",
             "My mother said I was mad. My grandfather was pleased."),
        ]),
        ("12_THEO_2", "theo", 11, [
            ("Au début, je cassais tout. Odile ramassait les morceaux sans rien dire.",
             "At first I broke everything. Odile picked up the pieces without a word."),
        ]),
        ("12_THEO_3", "theo", 9, [
            ("Après l'arrêt, je partirai à Vernolles. Il y a un atelier qui cherche quelqu'un.",
             "After the shutdown I'll go to Vernolles. There's a workshop looking for someone."),
        ]),
        ("12_THEO_4", "narrator", 9, [
            ("Le quai de chargement, où partaient les caisses vers le monde entier.",
             "The loading dock, where the crates left for the whole world."),
        ]),
    ]},
    {"name": "14_MAIRE", "kind": "video", "title": ("La maire", "The mayor"), "end": "14_MAIRE_4",
     "transition": ("transition_2.mp3", 20), "parts": [
        ("14_MAIRE_1", "castaing", 8, [
            ("Le trente novembre, toute la ville sera là.",
             "On the thirtieth of November, the whole town will be there."),
            ("Les écoles fermeront à midi.",
             "The schools will close at noon."),
        ]),
        ("14_MAIRE_2", "castaing", 0, [
            ("Jeanne Castaing, maire de Saint-Aurel. Mon grand-père était cueilleur ici.",
             "Jeanne Castaing, mayor of Saint-Aurel. My grandfather was a gatherer here."),
        ]),
        ("14_MAIRE_3", "castaing", 0, [
            ("La halle restera debout. On en fera un lieu pour le verre, pas un musée poussiéreux.",
             "The hall will stay standing. We will make it a place for glass, not a dusty museum."),
            ("Il faut que les enfants puissent encore voir une flamme blanche.",
             "Children must still be able to see a white flame."),
        ]),
    ]},
    {"name": "15H_COULEE", "kind": "video", "title": ("La coulée, Lucien", "The pour, Lucien"), "pair": "15B_COULEE",
     "end": "15_COUL_7", "parts": [
        ("15H_COUL_M1", "lucien", 0, [
            ("Dernière coulée. On prend le verre au fond du creuset, ce qui reste.",
             "Last pour. We take the glass from the bottom of the crucible, whatever is left."),
        ]),
        ("15H_COUL_M3", "lucien", 0, [
            ("Je ferme les brûleurs un par un. Le premier, c'est moi qui l'avais rallumé en quatre-vingt-dix.",
             "I close the burners one by one. The first, I had lit it again myself in ninety."),
        ]),
        SHARED_15_COUL_5,
        SHARED_15_COUL_6,
    ]},
    {"name": "15B_COULEE", "kind": "video", "title": ("La coulée, Odile", "The pour, Odile"), "pair": "15H_COULEE",
     "end": "15_COUL_7", "parts": [
        ("15B_COUL_T2", "odile", 0, [
            ("Je souffle le dernier verre. Il est un peu de travers. Tant mieux.",
             "I blow the last glass. It is a little crooked. All the better."),
        ]),
        ("15B_COUL_T4", "odile", 0, [
            ("Tout le monde se tait. On entend le four refroidir, il craque comme une vieille maison.",
             "Everyone goes quiet. You hear the furnace cooling, it creaks like an old house."),
        ]),
        SHARED_15_COUL_5,
        SHARED_15_COUL_6,
    ]},
    {"name": "17_NUIT", "kind": "audio", "title": ("La nuit froide", "The cold night"), "end": "17_NUIT_2",
     "max_value": 24, "parts": [
        ("17_NUIT_1", "narrator", 0, [
            ("Cette nuit-là, pour la première fois depuis cent quarante ans, la vallée a eu froid.",
             "That night, for the first time in a hundred and forty years, the valley was cold."),
            ("Personne n'est rentré tout de suite. On est restés sur la place, à regarder la cheminée.",
             "Nobody went home straight away. We stayed on the square, watching the chimney."),
        ]),
    ]},
    {"name": "19_BASTIEN", "kind": "video", "title": ("Bastien", "Bastien"), "end": "19_BASTIEN_4", "parts": [
        ("19_BASTIEN_1", "bastien", 0, [
            ("Bastien Roche. Je garde les archives de la verrerie, tous les carnets de commandes.",
             "Bastien Roche. I keep the glassworks' archives, all the order books."),
        ]),
        ("19_BASTIEN_2", "bastien", 0, [
            ("Le premier carnet date de mille huit cent quatre-vingt-deux. Le dernier s'arrête au trente novembre.",
             "The first book dates from eighteen eighty-two. The last one stops on the thirtieth of November."),
        ]),
        ("19_BASTIEN_3", "bastien", 14, [
            ("Entre les deux, il y a toute la ville. Il suffit de savoir lire.",
             "In between lies the whole town. You only need to know how to read."),
            ("Le dernier verre d'Odile est sur mon bureau. Il est un peu de travers. Il est parfait.",
             "Odile's last glass is on my desk. It is a little crooked. It is perfect."),
        ]),
    ]},
]

# Waveform decoration per part (by cue-point name): synthes pinned to the curve, video
# synthes shown over the film, context synthes, and axis points moving the curve.
# (title fr, title en), (first caption fr, en), (second caption fr, en), time, duration, y
SYNTHES = {
    "01_INTRO_2": [(("Saint-Aurel", "Saint-Aurel"), ("1882", "1882"), ("un feu jamais éteint", "a fire never put out"), 2.0, 0, 1.9)],
    "01_INTRO_4": [(("Odile Farrand", "Odile Farrand"), ("souffleuse", "glassblower"), ("45 ans de métier", "45 years at the trade"), 1.5, 0, -1.25),
                   (("Le chant du verre", "The song of glass"), ("", ""), ("", ""), 6.0, 0, 1.9)],
    "03_ATELIER_1": [(("Lucien Varenne", "Lucien Varenne"), ("maître du four", "furnace master"), ("", ""), 1.0, 0, 1.9)],
    "04B_FOUR_T_01": [(("Lucien", "Lucien"), ("maître du four", "furnace master"), ("", ""), 1.0, 0, 1.9)],
    "04H_FOUR_M_02": [(("Théo", "Théo"), ("apprenti", "apprentice"), ("", ""), 1.0, 0, 1.9)],
    "04_FOUR_05": [(("32 ans", "32 years"), ("au four", "at the furnace"), ("", ""), 1.5, 0, -1.25)],
    "06_BRAISES_2": [(("La soupe", "The soup"), ("devant la gueule du four", "at the furnace mouth"), ("", ""), 1.0, 0, 1.9)],
    "07_ODILE_1": [(("Souffler juste", "Blowing true"), ("", ""), ("", ""), 1.0, 0, 1.9),
                   (("Une respiration", "A breath"), ("gardée", "kept"), ("", ""), 5.0, 0, -1.25)],
    "08H_SOUF_M1": [(("Tourner", "Turning"), ("sans jamais s'arrêter", "without ever stopping"), ("", ""), 1.0, 0, 1.9)],
    "08B_SOUF_T2": [(("La canne", "The blowpipe"), ("3 kg", "3 kg"), ("", ""), 1.0, 0, 1.9)],
    "08_SOUF_7": [(("200 000 verres", "200,000 glasses"), ("", ""), ("", ""), 1.0, 0, 1.9)],
    "10_AMINA_2": [(("Amina Selloum", "Amina Selloum"), ("déléguée du personnel", "staff representative"), ("", ""), 1.0, 0, 1.9)],
    "11B_MET_T_01": [(("La taille", "Cutting"), ("Jeanne, à la meule", "Jeanne, at the wheel"), ("", ""), 1.0, 0, 1.9)],
    "11H_MET_M_02": [(("La gravure", "Engraving"), ("Bastien", "Bastien"), ("", ""), 1.0, 0, 1.9)],
    "12_THEO_1": [(("Théo Brassac", "Théo Brassac"), ("19 ans", "19 years old"), ("", ""), 1.0, 0, 1.9)],
    "14_MAIRE_2": [(("Jeanne Castaing", "Jeanne Castaing"), ("maire", "mayor"), ("", ""), 1.0, 0, 1.9)],
    "14_MAIRE_3": [(("La halle", "The hall"), ("restera debout", "will stay standing"), ("", ""), 2.0, 0, -1.25)],
    "15H_COUL_M1": [(("Dernière coulée", "Last pour"), ("", ""), ("", ""), 1.0, 0, 1.9)],
    "15B_COUL_T2": [(("Le dernier verre", "The last glass"), ("", ""), ("", ""), 1.0, 0, 1.9)],
    "17_NUIT_1": [(("30 novembre", "30 November"), ("22 h 10", "10.10 pm"), ("", ""), 1.5, 0, 1.9)],
    "19_BASTIEN_1": [(("Bastien Roche", "Bastien Roche"), ("archiviste", "archivist"), ("", ""), 1.0, 0, 1.9)],
}
CONTEXT_SYNTHES = {
    "10_AMINA_2": [(("41 salariés", "41 employees"), ("7 métiers", "7 trades"), ("", ""), 5.0, 0, -1.25)],
    "19_BASTIEN_2": [(("1882 - 2026", "1882 - 2026"), ("144 carnets", "144 order books"), ("", ""), 2.0, 0, 1.9)],
}
VIDEO_SYNTHES = {
    "07_ODILE_2": [(("Odile Farrand", "Odile Farrand"), ("née à Saint-Aurel", "born in Saint-Aurel"), ("", ""), 0.5, 6, 0)],
    "10_AMINA_3": [(("Accord du 12 octobre", "Agreement of 12 October"), ("", ""), ("", ""), 0.5, 0, 0)],
    "19_BASTIEN_2": [(("Archives Marchais", "Marchais archives"), ("1882 - 2026", "1882 - 2026"), ("", ""), 0.5, 7, 0)],
}
# time, center, amplitude, delay (None: the reader's default)
AXIS_POINTS = {
    "01_INTRO_4": [(0, 0, 0.5, None), (4, 0.2, 0.7, 2)],
    "07_ODILE_1": [(0, -0.1, 0.6, None), (3, 0.1, 0.8, 1.5)],
    "07_ODILE_2": [(2, 0, 0.5, 2)],
    "14_MAIRE_3": [(1, 0.15, None, None)],
    "19_BASTIEN_2": [(0, 0, 0.45, 1), (5, -0.1, 0.7, 3)],
}

PHOTO_NAMES = {
    "1-photo-1": ("La lettre", "The letter"), "1-photo-2": ("La rue des Souffleurs", "Glassblowers' Street"),
    "1-photo-3": ("Le four en 1931", "The furnace in 1931"),
    "2-lieu": ("La verrerie Marchais", "The Marchais glassworks"), "5-lieu": ("La halle du four", "The furnace hall"),
    "6-photo-1": ("Braises", "Embers"), "6-photo-2": ("La soupe de nuit", "Night soup"), "6-photo-3": ("La porte du four", "The furnace door"),
    "8-lieu": ("L'atelier de soufflage", "The blowing shop"), "12-photo-1": ("Verres cassés", "Broken glasses"),
    "12-photo-2": ("Le premier verre de Théo", "Théo's first glass"), "12-lieu": ("Le quai de chargement", "The loading dock"),
    "16-lieu": ("La place de la halle", "The hall square"),
}
# Pan-view posters of the place sections, drawn from the section's description.
POSTERS = {"2": "2-poster", "5": "5-poster", "8-5": "8-poster", "12-4": "12-poster", "16-1": "16-poster"}
# The line under the title of every photo and poster.
PICTURE_CAPTION = ("Verrerie Marchais, Saint-Aurel-des-Crêtes", "The Marchais glassworks, Saint-Aurel-des-Crêtes")

# The editions, in the order of every (French, English) pair here.
LANGS = ("fr", "en")


def picture_file(name, lang):
    """The file of a photo or poster in one edition: a picture carries words, so each edition
    shows its own, and its content file names them."""
    return "%s-%s.jpg" % (name, lang)


TEXTS = {
    "1-text-1": ("Saint-Aurel-des-Crêtes,\\n12 octobre.", "Saint-Aurel-des-Crêtes,\\n12 October."),
    "1-text-2": ("La direction vous informe de l'arrêt définitif du four n° 1.",
                 "Management informs you of the permanent shutdown of furnace no. 1."),
    "1-text-3": ("Le dernier feu", "The last fire"),
    "3-text": ("Écoutez l'atelier", "Listen to the workshop"),
    "10-text-1": ("23 métiers en 1960", "23 trades in 1960"),
    "10-text-2": ("7 métiers aujourd'hui", "7 trades today"),
    "10-text-3": ("41 personnes", "41 people"),
    "17-text": ("La nuit du 30 novembre", "The night of 30 November"),
}
TITLES = {
    "1-titre": ("Le Dernier Feu", "The Last Fire"),
    "8-titre": ("Le dernier\\nverre", "The last\\nglass"),
    "13-titre": ("La dernière\\ncoulée", "The last\\npour"),
    "20-titre": ("Fin", "The End"),
}
# title, caption, second caption, second-caption delay
STELES = {
    "2-Stele": (("VERRERIE MARCHAIS", "THE MARCHAIS GLASSWORKS"), ("Saint-Aurel-des-Crêtes, 1882", "Saint-Aurel-des-Crêtes, 1882"),
                ("Quatre générations de verriers", "Four generations of glassmakers"), 4.5),
    "8-Stele": (("ODILE FARRAND", "ODILE FARRAND"), ("Souffleuse de verre depuis 1981", "Glassblower since 1981"), ("", ""), None),
    "12-Stele": (("THÉO BRASSAC", "THÉO BRASSAC"), ("Apprenti, 19 ans", "Apprentice, aged 19"),
                 ("Dernier apprenti de la maison", "The house's last apprentice"), 4),
}

CHAPTERS = [
    ("Introduction", ("Introduction", "Introduction"), "auto"),
    ("LeFour", ("Le four", "The furnace"), "manual"),
    ("LesMetiers", ("Les métiers", "The trades"), "manual"),
    ("LaDerniereCoulee", ("La dernière coulée", "The last pour"), "manual"),
]

# Sections in reading order: (chapter index, id, tag, description (fr, en), media, overlays, settings).
# media: ("video", film[, other film]) | ("audio", film) | ("inherit",); start and end cue points
# come from the part named by "from" and the cue point named by "to" (the default stream's).
S = []


def section(chapter, sid, tag, desc, media, start, end, overlays=(), **settings):
    S.append({"chapter": chapter, "id": sid, "tag": tag, "description": desc, "media": media,
              "start": start, "end": end, "overlays": list(overlays), "settings": settings})


section(0, "1-1", "01_INTRO_lettre", ("La lettre", "The letter"), ("video", "01_INTRO"), "01_INTRO_1", "01_INTRO_2",
        [("text", "1-text-1", {"delay": 0.5, "duration": 3}), ("text", "1-text-2", {"delay": 0.5, "duration": 4.5}),
         ("text", "1-text-3", {"delay": 0.5, "duration": 3.5})],
        manualTransition="yes", fadeInDuration=1, haloInDuration=1.5)
section(0, "1-2", "02_INTRO_titre", ("Le dernier feu", "The last fire"), ("video", "01_INTRO"), "01_INTRO_2", "01_INTRO_3",
        [("title", "1-titre", {"textFadeDelay": 3, "textFadeDuration": 1.5})])
section(0, "1-3", "03_INTRO_photos", ("Odile", "Odile"), ("video", "01_INTRO"), "01_INTRO_3", "01_INTRO_4",
        [("photo", "1-photo-1", {"delay": 0, "duration": 4}), ("photo", "1-photo-2", {"delay": 0.5, "duration": 3.5}),
         ("photo", "1-photo-3", {"delay": 0.5, "duration": 3.5})])
section(0, "1-4", "04_INTRO_chant", ("Le chant du verre", "The song of glass"), ("video", "01_INTRO"), "01_INTRO_4", "01_INTRO_5",
        fadeOutDuration=1, haloOutDuration=1)
section(0, "2", "05_INTRO_lieu", ("Saint-Aurel-des-Crêtes", "Saint-Aurel-des-Crêtes"), ("inherit",), "01_INTRO_5", "01_INTRO_6",
        [("photo", "2-lieu", {"delay": 0, "duration": 5}), ("stele", "2-Stele", {})], waveform="no", poster="2")
section(1, "3", "06_FOUR_atelier", ("L'atelier", "The workshop"), ("audio", "03_ATELIER"), "03_ATELIER_1", "03_ATELIER_2",
        [("text", "3-text", {"delay": 0.5, "duration": 4})], haloInDuration=1, fadeInDuration=1)
section(1, "4-1", "07_FOUR_duo", ("Lucien et Théo", "Lucien and Théo"), ("video", "04B_FOUR", "04H_FOUR"), "04B_FOUR_T_01", "04_FOUR_05",
        activeNavigation="yes")
section(1, "4-2", "08_FOUR_lucien", ("Trente-deux ans de four", "Thirty-two years at the furnace"), ("inherit",), "04_FOUR_05", "04_FOUR_06")
section(1, "5", "09_FOUR_lieu", ("La halle du four", "The furnace hall"), ("inherit",), "04_FOUR_06", "04_FOUR_07",
        [("photo", "5-lieu", {"delay": 0, "duration": 6})], waveform="no", poster="5")
section(1, "6-1", "10_FOUR_braises", ("Les braises", "The embers"), ("video", "06_BRAISES"), "06_BRAISES_1", "06_BRAISES_2",
        [("photo", "6-photo-1", {"delay": 0, "duration": 4}), ("photo", "6-photo-2", {"delay": 0.5, "duration": 4}),
         ("photo", "6-photo-3", {"delay": 0.5, "duration": 4}), ("audio", "06_NUIT_AMBIANCE", {"loop": "yes"})],
        hideInPanView="yes")
section(1, "6-2", "11_FOUR_soupe", ("La soupe de nuit", "Night soup"), ("video", "06_BRAISES"), "06_BRAISES_2", "06_BRAISES_3",
        [("audio", "06_NUIT_AMBIANCE", {"loop": "yes"})])
section(1, "7", "12_FOUR_odile", ("Souffler juste", "Blowing true"), ("video", "07_ODILE"), "07_ODILE_1", "07_ODILE_3",
        activeNavigation="yes")
section(1, "8-1", "13_FOUR_souffle", ("Odile et Théo", "Odile and Théo"), ("video", "08H_SOUFFLE", "08B_SOUFFLE"), "08H_SOUF_M1", "08_SOUF_5",
        activeNavigation="yes")
section(1, "8-2", "14_FOUR_stele", ("Onze gestes", "Eleven movements"), ("inherit",), "08_SOUF_5", "08_SOUF_7",
        [("stele", "8-Stele", {})])
section(1, "8-3", "15_FOUR_verres", ("Deux cent mille verres", "Two hundred thousand glasses"), ("inherit",), "08_SOUF_7", "08_SOUF_9")
section(1, "8-4", "16_FOUR_dernier", ("Le dernier verre", "The last glass"), ("inherit",), "08_SOUF_9", "08_SOUF_11",
        [("title", "8-titre", {"textFadeDelay": 2.5, "textFadeDuration": 1})])
section(1, "8-5", "17_FOUR_lieu", ("L'atelier de soufflage", "The blowing shop"), ("inherit",), "08_SOUF_11", "08_SOUF_13",
        [("photo", "8-lieu", {"delay": 0, "duration": 6})], waveform="no", poster="8-5", fadeOutDuration=1, haloOutDuration=1.5)
section(2, "9", "18_METIERS_audio", ("Vingt-trois métiers", "Twenty-three trades"), ("audio", "09_METIERS"), "09_METIERS_1", "09_METIERS_2")
section(2, "10-1", "19_METIERS_chiffres", ("Quarante et une personnes", "Forty-one people"), ("video", "10_AMINA"), "10_AMINA_1", "10_AMINA_2",
        [("text", "10-text-1", {"delay": 0.5, "duration": 3.5}), ("text", "10-text-2", {"delay": 0.5, "duration": 3.5}),
         ("text", "10-text-3", {"delay": 0.5, "duration": 4})])
section(2, "10-2", "20_METIERS_amina", ("La liste", "The list"), ("video", "10_AMINA"), "10_AMINA_2", "10_AMINA_3")
section(2, "10-3", "21_METIERS_accord", ("L'accord", "The agreement"), ("video", "10_AMINA"), "10_AMINA_3", "10_AMINA_4")
section(2, "11", "22_METIERS_taille", ("Tailler et graver", "Cutting and engraving"), ("video", "11B_METIERS", "11H_METIERS"), "11B_MET_T_01", "11_MET_06",
        activeNavigation="yes")
section(2, "12-1", "23_METIERS_theo", ("Le feu", "The fire"), ("video", "12_THEO"), "12_THEO_1", "12_THEO_2")
section(2, "12-2", "24_METIERS_debuts", ("Les débuts", "Beginnings"), ("video", "12_THEO"), "12_THEO_2", "12_THEO_3",
        [("photo", "12-photo-1", {"delay": 0.5, "duration": 4.5}), ("photo", "12-photo-2", {"delay": 0.5, "duration": 4.5})])
section(2, "12-3", "25_METIERS_apprenti", ("Le dernier apprenti", "The last apprentice"), ("video", "12_THEO"), "12_THEO_3", "12_THEO_4",
        [("stele", "12-Stele", {})])
section(2, "12-4", "26_METIERS_lieu", ("Le quai de chargement", "The loading dock"), ("inherit",), "12_THEO_4", "12_THEO_5",
        [("photo", "12-lieu", {"delay": 0, "duration": 6})], waveform="no", poster="12-4")
section(3, "13", "27_COULEE_titre", ("La dernière coulée", "The last pour"), ("video", "14_MAIRE"), "14_MAIRE_1", "14_MAIRE_2",
        [("title", "13-titre", {"textFadeDelay": 3, "textFadeDuration": 1})], haloInDuration=1, fadeInDuration=1)
section(3, "14-1", "28_COULEE_maire", ("La maire", "The mayor"), ("video", "14_MAIRE"), "14_MAIRE_2", "14_MAIRE_3")
section(3, "14-2", "29_COULEE_halle", ("La halle restera", "The hall will stay"), ("video", "14_MAIRE"), "14_MAIRE_3", "14_MAIRE_4",
        activeNavigation="yes")
section(3, "15", "30_COULEE_duo", ("Lucien et Odile", "Lucien and Odile"), ("video", "15H_COULEE", "15B_COULEE"), "15H_COUL_M1", "15_COUL_6",
        activeNavigation="yes")
section(3, "16-1", "31_COULEE_lieu", ("La place de la halle", "The hall square"), ("inherit",), "15_COUL_6", "15_COUL_7",
        [("photo", "16-lieu", {"delay": 0, "duration": 6})], waveform="no", poster="16-1")
section(3, "17", "32_COULEE_nuit", ("La nuit froide", "The cold night"), ("audio", "17_NUIT"), "17_NUIT_1", "17_NUIT_2",
        [("text", "17-text", {"delay": 1, "duration": 5})], manualTransition="yes")
section(3, "19-2", "33_COULEE_archives", ("Les carnets", "The order books"), ("video", "19_BASTIEN"), "19_BASTIEN_1", "19_BASTIEN_2")
section(3, "19-3", "34_COULEE_carnets", ("1882 - 2026", "1882 - 2026"), ("video", "19_BASTIEN"), "19_BASTIEN_2", "19_BASTIEN_3")
section(3, "20", "35_FIN", ("Fin", "The end"), ("video", "19_BASTIEN"), "19_BASTIEN_3", "19_BASTIEN_4",
        [("title", "20-titre", {"textFadeDelay": 4, "textFadeDuration": 2})], fadeOutDuration=2, haloOutDuration=2)

SECTIONS = S

TUTORIAL_PAN_HEADER = ("Glissez pour parcourir le film, cliquez pour reprendre", "Drag to browse the film, click to resume")
SKIP = ("Passer l'introduction", "Skip the introduction")
SHARE = ("https://www.facebook.example.org/sharer?u=https://dernier-feu.example.org/",
         "https://twitter.example.org/intent/tweet?url=https://dernier-feu.example.org/")

# The timed layout: every film's cue points and every spoken line, in media seconds.


def timeline(film):
    """Cue points [(name, seconds)] and lines [(begin, end, voice, fr, en)] of a film."""
    cues, lines, t = [], [], 0.0
    for name, who, minimum, spoken in film.get("parts", []):
        start = t
        cues.append((name, round(start, 2)))
        t += PART_LEAD
        for fr, en in spoken:
            length = line_length(fr)
            lines.append((round(t, 2), round(t + length, 2), who, fr, en))
            t += length + LINE_GAP
        t = max(t - LINE_GAP + PART_TAIL, start + minimum)
        t = round(t, 2)
    if film.get("parts"):
        cues.append((film["end"], round(t, 2)))
    return cues, lines


def film(name):
    return next(f for f in FILMS if f["name"] == name)


def media_seconds(f):
    if f["kind"] == "ambience":
        return f["seconds"]
    return timeline(f)[0][-1][1]
