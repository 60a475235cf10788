#!/usr/bin/env python3
"""Expands assets/catalogue.json into the platform's records.

usage: build_catalogue.py CATALOGUE APPLICATION_FOLDER

The result files that the app ships and the data that the gateway serves both come from here, so they cannot disagree:

  locale/service/xml/FAMILY/METHOD/result.xml   one answer each, in the platform's envelope
  catalogue/answers.json                        "application_key": this app's key
                                                "answers": wire name -> the answer's data, before any filtering
                                                "elements": every game of the line, with its key and rounds per level

Picture addresses are paths inside the application folder, so they show without a connection.
"""

import hashlib
import itertools
import json
import sys
from pathlib import Path
from xml.etree import ElementTree

CULTURE = "en"
LINE_ID = 1
REWARD_CATEGORY = 1
STEPS_PER_LEVEL = 3
ROUNDS_PER_STEP = 3
ICON_CATEGORIES = ("icon_collection", "icon_planet", "icon_store", "icon_hd")


class Tagged(dict):
    """A record that carries a class name in the result files."""

    def __init__(self, tag, **fields):
        super().__init__(fields)
        self.tag = tag


def stable_hash(kind, number):
    """Saved progress names rounds and rewards by these hashes: changing the recipe orphans it."""
    return hashlib.sha256(f"{kind}:{number}".encode()).hexdigest()[:32]


def element_key(game):
    return stable_hash("element", game["id"])


def game_picture(game):
    return f"catalogue/games/{game['name']}.png"


def app_picture(app):
    return f"catalogue/apps/{app['name']}.png"


def planet_picture(app):
    return f"razover/planet/{app['name']}.png"


def reward_picture(game_number, step):
    return f"razover/reward/item/Game{game_number}_Step{step}.png"


def file_name(path):
    return path.rpartition("/")[2]


def named(items, name):
    return next(item for item in items if item["name"] == name)


class Catalogue:
    def __init__(self, source):
        self.source = source
        self.apps = source["apps"]
        self.this_app = named(self.apps, source["this_app"])
        self.games = [(app, game) for app in self.apps for game in app["games"]]
        self.levels = list(enumerate(source["levels"], start=1))
        self.stamps = {"created_at": source["published"], "updated_at": source["published"]}
        self.lifetime = {**self.stamps, "publication_date": None, "expiration_date": None, "active": True}

    # Skills

    def skill_of(self, game):
        return named(self.source["skills"], game["skill"])

    def skill_grade(self, skill, level):
        return Tagged("SkillGrade", skill_id=skill["id"], grade_id=level, name=f"{skill['name']}_{level}",
                      order_num=level, id=skill["id"] * 10 + level)

    def skill(self, skill):
        category = named(self.source["skill_categories"], skill["category"])
        return Tagged(
            "Skill", skill_category_id=category["id"], name=skill["name"], weight=1, id=skill["id"],
            title=skill["title"], description=skill["description"], culture=CULTURE,
            _skill_category=Tagged("SkillCategory", **category, weight=1, title=category["name"], culture=CULTURE),
            skill_grades=[self.skill_grade(skill, level) for level, _ in self.levels])

    def own_skills(self):
        trained = {game["skill"] for game in self.this_app["games"]}
        return [self.skill(skill) for skill in self.source["skills"] if skill["name"] in trained]

    # Games, rounds and rewards

    def rounds(self, game):
        skill = self.skill_of(game)
        for (level, level_title), step, number in itertools.product(
                self.levels, range(1, STEPS_PER_LEVEL + 1), range(1, ROUNDS_PER_STEP + 1)):
            round_id = int(f"{game['id']}{level}{step}{number}")
            grade = self.skill_grade(skill, level)
            yield dict(
                id=round_id, element_id=game["id"], hash=stable_hash("round", round_id), parent_id=None,
                name=f"STEP_{step}#ROUND_{number}", skill_grade_id=grade["id"], skill_grade_name=grade["name"],
                skill_id=skill["id"], skill_name=skill["title"], skill_category_name=skill["category"],
                grade_id=level, grade_title=level_title)

    def element(self, game):
        picture = game_picture(game)
        return Tagged(
            "Element", id=game["id"], name=game["name"], weight=1, icon=file_name(picture),
            big_icon=file_name(picture), **self.lifetime | dict.fromkeys(self.stamps), icon_url=picture,
            big_icon_url=picture, title=game["title"], description=game["description"], culture=CULTURE,
            element_progression_definition=list(self.rounds(game)))

    def rewards(self):
        for game_number, game in enumerate(self.this_app["games"], start=1):
            for step in range(1, len(self.levels) * STEPS_PER_LEVEL + 1):
                reward_id = game["id"] * 100 + step
                name = f"STEP_{step}"
                picture = reward_picture(game_number, step)
                definition = Tagged(
                    "Achievement", id=reward_id, achievement_observed_event_id=None,
                    achievement_category_id=REWARD_CATEGORY, parent_achievement_id=None, name=name,
                    notification_delay=0, order_num=step, icon=file_name(picture),
                    description=f"{game['title']}, reward {step}", is_repeatable=False, **self.lifetime,
                    icon_url=picture, definition=None)
                yield Tagged(
                    "ElementAchievement", id=reward_id, element_id=game["id"], achievement_id=reward_id,
                    hash=stable_hash("reward", reward_id), name=name, **self.stamps,
                    achievement_definition=definition)

    # Apps

    def application(self, app):
        return Tagged(
            "Application", id=app["id"], line_id=LINE_ID, device_id=1, hash=app["key"], name=app["name"],
            title=app["title"], long_title=app["long_title"], description=app["description"], sku=app["name"],
            culture=CULTURE, icon=file_name(app_picture(app)), icon_url=app_picture(app),
            url=f"https://example.org/apps/{app['name']}", is_available=True,
            uri_scheme=app["scheme"] + "://fromApp={0}&profileId={1}&elementId={2}", **self.lifetime)

    def element_application(self, app, game):
        return Tagged(
            "ElementApplication", id=game["id"], hash=element_key(game), element_id=game["id"],
            application_id=app["id"], name=game["name"], title=game["title"], description=game["description"],
            is_available=True, age_min=3, age_max=6, **self.lifetime, _application=self.application(app))

    def icon_resource(self, app, number, category):
        resource_id = app["id"] * 10 + number
        picture = planet_picture(app) if category == "icon_planet" else app_picture(app)
        texts = dict(name=f"{app['name']}_{category}", title=app["title"], description=None)
        file = Tagged("ApplicationResourceFile", id=resource_id, application_resource_id=resource_id, **texts,
                      filename=file_name(picture), file_url=picture, **self.stamps)
        return Tagged("ApplicationResource", id=resource_id, application_id=app["id"],
                      resource_category_name=category, **texts, ranking=self.apps.index(app), **self.lifetime,
                      resources=[file])

    def line_application(self, app):
        record = self.application(app)
        record["variables"] = app["variables"]
        record["application_resources"] = [
            self.icon_resource(app, number, category) for number, category in enumerate(ICON_CATEGORIES, start=1)]
        return record

    def recommendation(self, app, game):
        application = self.application(app)
        return dict(
            element_id=game["id"], element_key=element_key(game), element_title=game["title"],
            element_icon_url=game_picture(game), application_id=app["id"], application_key=app["key"],
            **{f"application_{field}": application[field]
               for field in ("title", "long_title", "icon_url", "url", "uri_scheme")})

    # Markets

    def market(self, market):
        return Tagged("Market", **market, **self.stamps)

    def market_application(self, market, app):
        properties = {"market_url": f"https://example.org/store/{market['name']}/{app['name']}",
                      "is_available": "1", **app.get("store_properties", {})}
        return dict(
            market=self.market(market), application=self.application(app),
            properties=[dict(market_id=market["id"], application_id=app["id"], field=field, value=value)
                        for field, value in properties.items()])

    # Answers

    def shipped_answers(self):
        app = self.this_app
        market = named(self.source["markets"], self.source["shipped_market"])
        return {
            "achievement.getDefinition": {"achievements": list(self.rewards())},
            "application.get": {"element_application": [self.element_application(app, g) for g in app["games"]]},
            "element.getDefinition": {"progressions": [self.element(game) for game in app["games"]]},
            "line.getApplicationMetadata": {"applications": [self.line_application(each) for each in self.apps]},
            "market.get": {"markets": [self.market(each) for each in self.source["markets"]]},
            "market.getApplicationProperties": {"market_applications": [self.market_application(market, app)]},
            "recommendation.default": {"recommendations": [self.recommendation(*pair) for pair in self.games]},
            "skill.get": {"skills": self.own_skills()},
        }

    def gateway_data(self):
        answers = self.shipped_answers()
        answers["market.getApplicationProperties"] = {"market_applications": [
            self.market_application(market, app) for market in self.source["markets"] for app in self.apps]}
        answers["element.skill"] = {"skills": [
            dict(element_id=game["id"], skills=[self.skill(self.skill_of(game))]) for _, game in self.games]}
        answers["recommendation.profile"] = answers["recommendation.default"]
        elements = [dict(element_id=game["id"], element_key=element_key(game), levels=len(self.levels),
                         rounds_per_level=STEPS_PER_LEVEL * ROUNDS_PER_STEP) for _, game in self.games]
        return {"application_key": self.this_app["key"], "answers": answers, "elements": elements}


def to_xml(name, value):
    element = ElementTree.Element(name)
    if isinstance(value, Tagged):
        element.set("class", value.tag)
    if isinstance(value, dict):
        element.extend([to_xml(field, member) for field, member in value.items()])
    elif isinstance(value, list):
        element.extend([to_xml("k", item) for item in value])
    elif value is not None:
        element.text = str(int(value) if isinstance(value, bool) else value)
    return element


def result_file(data):
    root = to_xml("response", {"type": "Success", "execution": {"data": data}, "post_execution": {"data": None}})
    ElementTree.indent(root)
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ElementTree.tostring(root, encoding="unicode")


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text + "\n", encoding="utf-8")


def main(source, folder):
    catalogue = Catalogue(json.loads(source.read_text(encoding="utf-8")))
    for action, data in catalogue.shipped_answers().items():
        write(folder.joinpath("locale/service/xml", *action.split("."), "result.xml"), result_file(data))
    write(folder / "catalogue/answers.json", json.dumps(catalogue.gateway_data(), indent=1))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
