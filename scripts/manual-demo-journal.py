#!/usr/bin/python3
# Fills a Kelvara home with a small, believable journal for the manual's screenshots: a few
# locations with GPS fixes, weapons, ammo and calls, and hunts on every main-window page.
#   manual-demo-journal.py HOME
# HOME must have been started once, so that its tables exist.
import datetime
import os
import subprocess
import sys

import dbf

home = sys.argv[1] + "/dbf/"
serial = iter(range(1, 10000))


def key():
    return "_DEMO%05d" % next(serial)


def add(table, deleted=False, **values):
    t = dbf.Table(home + table + ".dbf", codepage="cp1252")
    t.open(dbf.READ_WRITE)
    if table not in ("hunts", "conditions"):
        values.setdefault("rkey", key())
    t.append(values)
    if deleted:
        dbf.delete(t[-1])
    t.close()
    return values.get("huntkey", values.get("rkey"))


def find(table, name):
    t = dbf.Table(home + table + ".dbf", codepage="cp1252")
    t.open(dbf.READ_ONLY)
    try:
        return next(r["rkey"] for r in t if not dbf.is_deleted(r) and r["name"].strip() == name)
    finally:
        t.close()


ridge = add("locations", id="North Woods", name="Cedar Ridge Stand", ngps=46.512304,
            wgps=-89.301577, setdefault=True, details="FACES THE SWAMP EDGE. WEST WIND BEST.")
creek = add("locations", id="North Woods", name="Beaver Creek Blind", ngps=46.498811,
            wgps=-89.322042)
oaks = add("locations", id="Home Farm", name="Oak Flat", ngps=44.201877, wgps=-88.410933)
marsh = add("locations", id="Home Farm", name="Cattail Marsh", ngps=44.195310, wgps=-88.402266)
rifle = add("weapons", id="Rifle", name=".308 Bolt Action", serialnbr="A1234567")
bow = add("weapons", id="Bow", name="Compound Bow 70 lb")
shotgun = add("weapons", id="Shotgun", name="12 Gauge Pump")
ballistic = add("ammo", id="Rifle", name="165 gr Soft Point")
broadhead = add("ammo", id="Bow", name="100 gr Fixed Broadhead")
steel = add("ammo", id="Shotgun", name="No. 2 Steel")
grunt = add("calls", id="Deer", name="Grunt Tube")
rattle = add("calls", id="Deer", name="Rattling Antlers")
quack = add("calls", id="Duck", name="Single Reed Duck Call")
add("calls", deleted=True, id="Turkey", name="Box Call")
add("gearlist", id="Clothing", name="Blaze Orange Vest")
add("gearlist", id="Field", name="Skinning Knife")
add("notes", id="Scouting", name="Rub line along Cedar Ridge", date=datetime.date(2026, 10, 2),
    details="FRESH RUBS EVERY 30 YARDS TOWARD THE CREEK CROSSING.")

stand = find("styles", "Tree Stand")
blind = find("styles", "Ground Blind")
decoy = find("styles", "Decoying")
deer = find("animals", "White-tailed Deer")
turkey = find("animals", "Wild Turkey")
mallard = find("animals", "Mallard")
goose = find("animals", "Canada Goose")


def take_photo(name):
    """A field picture of a deer at dusk, drawn for the photo of a kill."""
    folder = sys.argv[1] + "/pictures/"
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["convert", "-size", "800x600", "gradient:#e9b87a-#7d95a8",
                    "-fill", "#55663a", "-draw", "rectangle 0,380 800,600",
                    "-fill", "#6e4b2a", "-draw", "ellipse 400,350 150,62 0,360",
                    "-draw", "rectangle 300,380 318,470", "-draw", "rectangle 480,380 498,470",
                    "-draw", "polygon 520,320 600,240 625,255 560,345",
                    "-fill", "#3a2a18", "-draw", "line 600,240 585,190",
                    "-draw", "line 612,246 640,200", folder + name], check=True)


def hunt(status, day, time, loc, style, weapon, ammo, call, animal, last=None, qty=0,
         details="", remakefrom="", deleted=False, photo=False):
    day = datetime.date(*day)
    huntkey = key()
    picfile = ""
    if photo:
        picfile = huntkey + ".jpg"
        take_photo(picfile)
    return add("hunts", deleted=deleted, huntkey=huntkey, picfile=picfile, status=status, entrydate=day, entrytime=time,
               lastdate=last and datetime.date(*last) or day, lasttime="17:30", lockey=loc,
               stylekey=style, weaponkey=weapon, ammokey=ammo, callkey=call, callkey2="NOCALL",
               callkey3="NOCALL", animalkey=animal, hunterid="1", qty=qty, details=details,
               remakefrom=remakefrom)


hunt(1, (2027, 1, 9), "06:15", marsh, decoy, shotgun, steel, quack, goose, last=(2027, 1, 10),
     details="LATE GOOSE SEASON. BRING THE FULL-BODY DECOYS.")
hunt(1, (2027, 4, 18), "05:30", oaks, blind, shotgun, steel, "NOCALL", turkey, last=(2027, 4, 20))
hunt(2, (2026, 12, 19), "06:30", ridge, stand, rifle, ballistic, grunt, deer, last=(2026, 12, 23),
     details="MUZZLELOADER SEASON WEEKEND. SIT UNTIL 10:00, THEN STILL HUNT THE CREEK.")
hunt(2, (2026, 12, 21), "15:00", creek, blind, bow, broadhead, rattle, deer)
done = hunt(5, (2026, 11, 21), "06:00", ridge, stand, rifle, ballistic, grunt, deer,
            last=(2026, 11, 23), details="OPENING WEEKEND. COLD AND CLEAR.")
hunt(3, (2026, 11, 22), "07:40", ridge, stand, rifle, ballistic, grunt, deer, qty=1,
     details="8 POINT BUCK, 160 YARDS.", remakefrom=done, photo=True)
hunt(4, (2026, 11, 22), "08:10", ridge, stand, rifle, ballistic, grunt, turkey, qty=6,
     remakefrom=done)
duck = hunt(5, (2026, 10, 10), "06:20", marsh, decoy, shotgun, steel, quack, mallard)
hunt(3, (2026, 10, 10), "07:05", marsh, decoy, shotgun, steel, quack, mallard, qty=4,
     remakefrom=duck)
# Deleted by mistake, for the Deleted Records window: marked, not yet removed for good.
hunt(1, (2027, 4, 25), "05:30", oaks, blind, shotgun, steel, "NOCALL", turkey, deleted=True)
hunt(3, (2025, 11, 15), "16:20", creek, blind, bow, broadhead, rattle, deer, qty=1, deleted=True)

# Last season's evening sits at the creek blind, for the Hunt Patterns window: the deer came on
# a north-west wind in the last hour before the sits ended (hunt() ends each at 17:30).
def conditions(huntkey, wind, temp, trend, sky):
    add("conditions", huntkey=huntkey, windfrom=wind, temp=temp, ptrend=trend, sky=sky)


evenings = [((2025, 10, 4), "NW", 48, "F", "Clear", 2), ((2025, 10, 5), "S", 61, "R", "Overcast", 0),
            ((2025, 10, 11), "NW", 45, "F", "Part cloudy", 3), ((2025, 10, 12), "W", 52, "S", "Clear", 1),
            ((2025, 10, 18), "SE", 58, "R", "Rain", 0), ((2025, 10, 19), "NNW", 40, "F", "Clear", 2),
            ((2025, 10, 25), "NW", 38, "S", "Overcast", 1), ((2025, 10, 26), "E", 55, "R", "Fog", 0),
            ((2025, 11, 1), "N", 34, "F", "Snow", 2), ((2025, 11, 2), "SW", 50, "S", "Clear", 0)]
for day, wind, temp, trend, sky, seen in evenings:
    sit = hunt(5, day, "15:30", creek, blind, bow, broadhead, rattle, deer)
    sit_date = datetime.date(*day)
    conditions(sit, wind, temp, trend, sky)
    if seen:
        sighting = add("hunts", huntkey=key(), status=4, entrydate=sit_date, entrytime="17:05",
                       lastdate=sit_date, lockey=creek, stylekey=blind,
                       weaponkey=bow, ammokey=broadhead, callkey=rattle, callkey2="NOCALL",
                       callkey3="NOCALL", animalkey=deer, hunterid="1", qty=seen, remakefrom=sit)
        conditions(sighting, wind, temp, trend, sky)
