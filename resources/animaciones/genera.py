#!/usr/bin/env python3
"""Draws the program's two small animations as SVG frames and joins them into GIFs.

FileCopy.gif: a sheet flies from one folder to another (grid exports).
SendMail.gif: a letter flies from the computer into the mail (sending e-mail).
Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert; run it from anywhere.
"""
import math
import os
import subprocess
import tempfile

ANCHO, ALTO, CUADROS = 220, 64, 16
AQUI = os.path.dirname(os.path.abspath(__file__))


def carpeta(x):
    return (f'<g transform="translate({x} 18)">'
            '<path d="M0 6 h14 l4 -5 h20 v5 h6 v32 h-44 z" fill="#e0a526" stroke="#8a5d06" '
            'stroke-width="1.5"/>'
            '<path d="M0 14 h44 v24 h-44 z" fill="#f2c24f" stroke="#8a5d06" stroke-width="1.5"/>'
            '</g>')


def hoja(x, y, giro):
    return (f'<g transform="translate({x} {y}) rotate({giro} 9 11)">'
            '<path d="M0 0 h13 l5 5 v17 h-18 z" fill="#ffffff" stroke="#2f6db5" stroke-width="1.2"/>'
            '<g stroke="#8fa6c4" stroke-width="1.2"><line x1="3" y1="8" x2="15" y2="8"/>'
            '<line x1="3" y1="12" x2="15" y2="12"/><line x1="3" y1="16" x2="12" y2="16"/></g>'
            '</g>')


def computadora(x):
    return (f'<g transform="translate({x} 14)">'
            '<rect x="0" y="0" width="42" height="30" rx="3" fill="#34495e"/>'
            '<rect x="4" y="4" width="34" height="22" fill="#7fb3e6"/>'
            '<rect x="16" y="30" width="10" height="6" fill="#34495e"/>'
            '<rect x="8" y="36" width="26" height="4" rx="2" fill="#34495e"/></g>')


def buzon(x):
    return (f'<g transform="translate({x} 12)">'
            '<rect x="19" y="22" width="6" height="22" fill="#6b4f2a"/>'
            '<path d="M0 8 a12 12 0 0 1 12 -12 h20 a12 12 0 0 1 12 12 v18 h-44 z" '
            'fill="#2f6db5" stroke="#1b3f73" stroke-width="1.5"/>'
            '<rect x="8" y="8" width="22" height="4" rx="2" fill="#1b3f73"/>'
            '<path d="M36 -2 v-8 h8 v5 h-6" fill="#d23c2c"/></g>')


def sobre(x, y, giro):
    return (f'<g transform="translate({x} {y}) rotate({giro} 12 8)">'
            '<rect x="0" y="0" width="24" height="16" rx="1.5" fill="#ffffff" stroke="#8a5d06" '
            'stroke-width="1.2"/><path d="M0 0 l12 9 l12 -9" fill="none" stroke="#8a5d06" '
            'stroke-width="1.2"/></g>')


def cuadros(origen, destino, movil, x0, x1):
    for i in range(CUADROS):
        t = i / (CUADROS - 1)
        x = x0 + (x1 - x0) * t
        y = 26 - 22 * math.sin(math.pi * t)
        giro = -20 + 40 * t
        yield (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ANCHO}" height="{ALTO}">'
               f'<rect width="{ANCHO}" height="{ALTO}" fill="#f0f0f0"/>'
               f'{origen}{destino}{movil(x, y, giro)}</svg>')


def gif(nombre, svgs):
    with tempfile.TemporaryDirectory() as tmp:
        pngs = []
        for i, svg in enumerate(svgs):
            s = os.path.join(tmp, f"{i:02d}.svg")
            p = os.path.join(tmp, f"{i:02d}.png")
            with open(s, "w") as f:
                f.write(svg)
            subprocess.run(["rsvg-convert", s, "-o", p], check=True)
            pngs.append(p)
        subprocess.run(["convert", "-delay", "8", "-loop", "0", *pngs, "-layers", "Optimize",
                        os.path.join(AQUI, nombre)], check=True)


gif("FileCopy.gif", cuadros(carpeta(14), carpeta(ANCHO - 58), hoja, 26, ANCHO - 48))
gif("SendMail.gif", cuadros(computadora(12), buzon(ANCHO - 58), sobre, 22, ANCHO - 50))
