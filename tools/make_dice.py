#!/usr/bin/env python3
"""Draws the six die pictures of the game, assets/Dé1.BMP to assets/Dé6.BMP.

Ivory faces with rounded corners, dark pips and a red ace, 48 x 48 pixels,
24-bit BMP. The corners take the green of the felt tray the dice land on.
Run from anywhere: python3 tools/make_dice.py
"""
import os
import struct

TAILLE = 48
SOUS = 4  # samples per pixel and per axis, for smooth edges

FEUTRE = (40, 112, 68)
BORD = (70, 62, 50)
FACE_HAUT = (255, 253, 246)
FACE_BAS = (232, 226, 208)
POINT = (28, 26, 24)
AS = (196, 28, 36)

# Pips on a 3 x 3 grid, read left to right and top to bottom.
POINTS = {
    1: [4],
    2: [0, 8],
    3: [0, 4, 8],
    4: [0, 2, 6, 8],
    5: [0, 2, 4, 6, 8],
    6: [0, 2, 3, 5, 6, 8],
}

MARGE = 1.5
ARRONDI = 9.0
EPAISSEUR_BORD = 1.3


def dans_carre_arrondi(x, y, marge, rayon):
    """True when (x, y) lies inside the rounded square inset by `marge`."""
    bas, haut = marge, TAILLE - marge
    cx = min(max(x, bas + rayon), haut - rayon)
    cy = min(max(y, bas + rayon), haut - rayon)
    return (x - cx) ** 2 + (y - cy) ** 2 <= rayon ** 2 and bas <= x <= haut and bas <= y <= haut


def couleur_echantillon(face, x, y):
    if not dans_carre_arrondi(x, y, MARGE, ARRONDI):
        return FEUTRE
    if not dans_carre_arrondi(x, y, MARGE + EPAISSEUR_BORD, ARRONDI - EPAISSEUR_BORD):
        return BORD
    for i in POINTS[face]:
        px = TAILLE * (0.25 + 0.25 * (i % 3))
        py = TAILLE * (0.25 + 0.25 * (i // 3))
        rayon = 6.6 if face == 1 else 4.7
        d2 = (x - px) ** 2 + (y - py) ** 2
        if d2 <= rayon ** 2:
            # A touch of light on the upper left of each pip.
            lumiere = (x - px + rayon * 0.35) ** 2 + (y - py + rayon * 0.35) ** 2
            base = AS if face == 1 else POINT
            if lumiere <= (rayon * 0.35) ** 2:
                return tuple(min(255, c + 45) for c in base)
            return base
    t = (x + y) / (2 * TAILLE)
    return tuple(round(h + (b - h) * t) for h, b in zip(FACE_HAUT, FACE_BAS))


def pixels(face):
    lignes = []
    for j in range(TAILLE):
        ligne = []
        for i in range(TAILLE):
            somme = [0, 0, 0]
            for sj in range(SOUS):
                for si in range(SOUS):
                    c = couleur_echantillon(face, i + (si + 0.5) / SOUS, j + (sj + 0.5) / SOUS)
                    for k in range(3):
                        somme[k] += c[k]
            ligne.append(tuple(round(v / (SOUS * SOUS)) for v in somme))
        lignes.append(ligne)
    return lignes


def bmp(lignes):
    hauteur, largeur = len(lignes), len(lignes[0])
    pas = (largeur * 3 + 3) // 4 * 4
    donnees = bytearray()
    for ligne in reversed(lignes):  # BMP rows go from the bottom up
        rangee = bytearray()
        for r, g, b in ligne:
            rangee += bytes((b, g, r))
        rangee += b"\0" * (pas - len(rangee))
        donnees += rangee
    entete_info = struct.pack("<IiiHHIIiiII", 40, largeur, hauteur, 1, 24, 0, len(donnees),
                              2835, 2835, 0, 0)
    entete = struct.pack("<2sIHHI", b"BM", 14 + len(entete_info) + len(donnees), 0, 0,
                         14 + len(entete_info))
    return entete + entete_info + bytes(donnees)


def main():
    dossier = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    os.makedirs(dossier, exist_ok=True)
    for face in range(1, 7):
        chemin = os.path.join(dossier, "Dé%d.BMP" % face)
        with open(chemin, "wb") as f:
            f.write(bmp(pixels(face)))
        print(os.path.normpath(chemin))


if __name__ == "__main__":
    main()
